#pragma once
// What the user chose for the guiding graph, for dithering and for guiding
// itself (through a lost star, the periodic error, the dead bands), kept beside
// the settings file in "c:\autosave\orvex_k7_guiding.ini" as name=value
// lines (the settings file itself has a fixed layout other programs read).
// Missing or unreadable values keep their defaults: dithering off, a lost
// star ends guiding at once, no prediction, the dead bands as they were.

#include <cstdint>

namespace orvex {

constexpr const char* GUIDING_PREFERENCES_FILE = "c:\\autosave\\orvex_k7_guiding.ini";

// The frames the guiding graph can show.
constexpr std::int32_t GRAPH_FRAMES_MIN = 100;
constexpr std::int32_t GRAPH_FRAMES_MAX = 400;

enum class DitherPattern : std::int32_t { Random = 0, Spiral = 1 };

// The dithering choices a user can make. Each self-guided exposure finds
// its star again in a box around the picked star (7 pixels at the least):
// a star up to 4 pixels away still lies wholly inside it, halo and all,
// where at 6 its edge was cut off and its place came out 0.7 pixel short.
constexpr double DITHER_PIXELS_MIN = 0.5, DITHER_PIXELS_MAX = 4.0;
constexpr double SETTLE_PIXELS_MIN = 0.1, SETTLE_PIXELS_MAX = 5.0;
constexpr std::int32_t SETTLE_FRAMES_MIN = 1, SETTLE_FRAMES_MAX = 20;
constexpr std::int32_t SETTLE_TIMEOUT_MIN_SEC = 5, SETTLE_TIMEOUT_MAX_SEC = 600;

// How long guiding may wait for a star a cloud hid (0: a lost star ends it).
constexpr std::int32_t LOST_STAR_WAIT_MAX_SEC = 120;
// The mount's worm period, seconds (0: not known).
constexpr double WORM_PERIOD_MIN_SEC = 30, WORM_PERIOD_MAX_SEC = 3600;
// A guide-camera dead band, pixels (0: the corrections' own).
constexpr double DEAD_BAND_MAX_PX = 5.0;
// How long the guiding assistant watches the star.
constexpr std::int32_t ASSISTANT_SECONDS_MIN = 30, ASSISTANT_SECONDS_MAX = 3600;
constexpr double GUIDER_ARCSEC_PER_PIXEL_MAX = 100;

// A value Train Auto-Guiding measured to a tenth of a pixel and the whole
// number it wrote into the settings beside it (-1: nothing measured).
struct MeasuredValue {
    double value = 0.0;
    std::int32_t setting = -1;
};

// The main camera's measured rates (pixels per second) and backlash
// (pixels); see guiding/MainCameraCalibration.h.
struct MeasuredMainCamera {
    MeasuredValue raPixelsPerSec, decPixelsPerSec, raBacklash, decBacklash;
};

struct GuidingPreferences {
    // The main camera's focal length in mm, for arc-seconds (0: not known).
    double focalLengthMm = 0;
    std::int32_t graphFrames = GRAPH_FRAMES_MIN;
    // Dithering between the frames of a guided series.
    bool dither = false;
    double ditherPixels = 3.0;  // the largest offset from the run's start
    DitherPattern ditherPattern = DitherPattern::Random;
    double settlePixels = 0.5;           // settled when the error stays below this...
    std::int32_t settleFrames = 3;       // ...for this many frames in a row
    std::int32_t settleTimeoutSec = 60;  // or this long has passed
    MeasuredMainCamera mainCamera;

    // Keep guiding (the exposure going, no corrections) through a lost star
    // for up to this many seconds.
    std::int32_t lostStarWaitSec = 0;
    // Add the learned RA periodic error ahead of each correction.
    bool predictPeriodicError = false;
    double wormPeriodSec = 0;
    // Guide-camera dead bands the guiding assistant recommended (0: the
    // corrections' own).
    double guiderRaDeadBandPx = 0;
    double guiderDecDeadBandPx = 0;
    // The guiding assistant: how long it watches, and the guide camera's
    // scale for its arc-seconds (0: not known).
    std::int32_t assistantSeconds = 120;
    double guiderArcsecPerPixel = 0;
};

extern GuidingPreferences guidingPreferences;

void ResetGuidingPreferences();
// Reads the file; false (and the defaults) when there is none.
bool LoadGuidingPreferences();
// Writes the file; false when it could not be written.
bool SaveGuidingPreferences();

}  // namespace orvex

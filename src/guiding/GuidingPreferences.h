#pragma once
// What the user chose for the guiding graph and for dithering, kept beside
// the settings file in "c:\autosave\orvex_k7_guiding.ini" as name=value
// lines (the settings file itself has a fixed layout other programs read).
// Missing or unreadable values keep their defaults: dithering off.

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
};

extern GuidingPreferences guidingPreferences;

void ResetGuidingPreferences();
// Reads the file; false (and the defaults) when there is none.
bool LoadGuidingPreferences();
// Writes the file; false when it could not be written.
bool SaveGuidingPreferences();

}  // namespace orvex

#pragma once
// The guiding assistant's measurement: what the night does to a star that
// nobody corrects. From the star's places over a few minutes it works out
// the drift of each axis, the fast wobble of the image (the seeing), the
// largest excursion, the mount's periodic error when the run covers enough
// of it, and what to guide with: a dead band per axis and a guide exposure
// short enough for the drift to stay inside it. Pure arithmetic over the
// samples, so it can be checked against known motion.
//
// RA and Dec are the trained axes of the guide camera where a training found
// them (each place taken apart into a westward and a northward move, so
// that axes a training found a few degrees from square do not pass one
// axis's drift to the other), else the frame's x and y. A positive drift is the way a westward (northward)
// move takes the star.

#include <cstdint>
#include <string>
#include <vector>

#include "guiding/GuideCorrection.h"

namespace orvex {

// Another star of the frame, measured finely beside the guide star
// (FieldStars.h); not `found` on a frame where it was not.
struct CompanionPlace {
    bool found = false;
    double x = 0, y = 0;
};

// One frame's star, frame pixels: where it was measured (finely, or as
// the locator found it) and where the guide star locator found it, which is
// what guiding sees; `lost` when it was not found. `companions` are the
// same other stars on every frame, in the same order.
struct StarSample {
    std::int64_t timeMs = 0;
    double x = 0, y = 0;
    bool lost = false;
    double locatorX = 0, locatorY = 0;
    std::vector<CompanionPlace> companions;
};

// Fewer found frames, or a shorter run, say nothing.
constexpr int ASSISTANT_MIN_FRAMES = 10;
constexpr std::int64_t ASSISTANT_MIN_SPAN_MS = 30000;
// A periodic error is looked for with periods from this up to what the run
// covers this many times over.
constexpr double ASSISTANT_MIN_PERIOD_SEC = 60;
constexpr double ASSISTANT_PERIOD_CYCLES = 1.5;
// The locator gives tenths of a pixel, cut off: a rounding error spread
// evenly over a tenth.
constexpr double LOCATOR_STEP_PX = 0.1;

struct AssistantInput {
    std::vector<StarSample> samples;
    // The axes to measure along (TrainedAxes.west/north); without a length
    // the frame's x and y.
    TrainedAxes axes;
    double arcsecPerPixel = 0;  // 0: not known, no arc-seconds
    // The worm's period when known (seconds, 0: look for it).
    double knownPeriodSec = 0;
    // The exposure the frames were taken with, for the recommended one.
    std::int32_t exposureMs = 1000;
    // The step the places x, y are given in (LOCATOR_STEP_PX when they are
    // the locator's; 0 when measured finely): the rounding's share of the
    // wobble is taken out of the seeing.
    double positionStepPx = 0;
};

struct AxisFigures {
    double driftPxPerMin = 0;
    // Frame-to-frame image motion, one frame's share: what the guide star's
    // moves share with the other stars' when there are any, else the guide
    // star's own wobble (its measuring noise included).
    double seeingRmsPx = 0;
    double excursionPx = 0;    // largest distance from the drift line
    // The frame-to-frame wobble of the locator's places: the seeing and the
    // locator's own noise, all that guiding sees.
    double locatorWobblePx = 0;
};

struct AssistantResult {
    bool measured = false;
    std::string why;  // when not measured: what was missing
    bool alongTrainedAxes = false;
    int frames = 0, lostFrames = 0;
    double spanSec = 0;
    double frameIntervalSec = 0;  // mean time from one frame to the next
    AxisFigures ra, dec;
    double seeingRmsTotalPx = 0;
    int seeingStars = 0;  // other stars the seeing was shared with (0: the guide star alone)
    double arcsecPerPixel = 0;

    // The RA periodic error: found when the run covered its period
    // ASSISTANT_PERIOD_CYCLES times and it stands out of the seeing;
    // `periodicErrorNote` says why not otherwise.
    bool periodicErrorFound = false;
    double periodicErrorAmplitudePx = 0;  // half the peak-to-peak
    double periodicErrorPeriodSec = 0;
    std::string periodicErrorNote;

    // Guide with these: corrections smaller than the wobble guiding sees
    // chase the air and the locator's noise.
    double recommendedRaDeadBandPx = 0;
    double recommendedDecDeadBandPx = 0;
    std::int32_t recommendedExposureMs = 0;
};

AssistantResult MeasureGuidingNight(const AssistantInput& input);

// The report's lines: drift in px/min and "/min, the seeing, the
// excursion, the periodic error and the recommendations.
std::vector<std::string> AssistantReportLines(const AssistantResult& result);

}  // namespace orvex

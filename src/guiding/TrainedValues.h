#pragma once
// What the last training of the guide camera found, kept in memory only
// (the guide camera dialog's "Latest" column; "Save Latest" copies it into
// the settings). Guide-camera guiding uses it while useTrainedValues is set
// and settings.ignoreRaAngle is off.

#include <cstdint>

namespace orvex {

struct TrainedValues {
    std::int32_t trainingActive = 0;  // a guide-camera training runs
    // The guide camera dialog was closed during the training: it stops at
    // its next step, as after a key or mouse-button press.
    std::int32_t trainingStopRequested = 0;
    std::int32_t trainingStep = 0;    // 0..7: the last step completed
    // Where the last completed step found the star (guide-frame pixels; the
    // selected star until the first step is done); the dialog marks it
    // while training runs.
    std::int32_t trainingStarX = 0;
    std::int32_t trainingStarY = 0;

    // Pixels per second at guide rate (never 0) and backlash (pixels), whole
    // numbers, of the guide camera's frame.
    std::int32_t latestRaRate = 0;
    std::int32_t latestDecRate = 0;
    std::int32_t latestRaBacklash = 0;
    std::int32_t latestDecBacklash = 0;
    // Direction of the westward motion on the guide frame, degrees from the
    // frame's x axis toward its y axis, -180..180; 0 when the star did not
    // move (shown as a whole number).
    float latestRaAngle = 0.0f;
    std::int32_t raQuadrant = 1;  // 1..3: 1 + (rx < 0) + (ry < 0)
    // The components the report shows, whole numbers: RA and Dec motion per
    // second and the backlash of each axis.
    std::int32_t rx = 0, ry = 0, dx = 0, dy = 0, bx = 0, by = 0, ex = 0, ey = 0;
    // Where a westward and a northward move take the star on the guide
    // frame, per second at guide rate, from the whole displacement measured
    // (not cut to whole numbers): the axes a trained correction splits the
    // error along. A training in which the star did not move leaves (0, 0).
    double raAxisX = 1.0, raAxisY = 0.0;
    double decAxisX = 0.0, decAxisY = 1.0;

    std::int32_t trainedValuesValid = 0;  // a training has completed since start-up
    std::int32_t useTrainedValues = 0;    // guide with the latest values ("Use Default" clears)

    // The main camera has trained since start-up: the control box's wake-up
    // pulses go out before the first training only.
    std::int32_t mainCameraTrained = 0;
};

extern TrainedValues trained;

// Back to the start-up values.
void ResetTrainedValues();

// The writes from outside guiding: the guide-camera training's run and its
// step marks, the dialog's choice of values, the main camera's first
// training. (A completed training's results are written by
// ApplyGuideTraining.)
void SetTrainingActive(bool active);
void RequestTrainingStop(bool requested);
void MarkTrainingStep(std::int32_t step, std::int32_t starX, std::int32_t starY);
void UseTrainedValues(bool use);
void MarkMainCameraTrained();

// Whether the next guide-camera correction guides with the trained values
// (the error split along the trained axes, the latest rates and backlash):
// the trained values are in use (set when a training completes), "Ignore RA
// Angle" is off and the training found both axes. Otherwise guiding uses the guide
// camera's default values. The guide camera dialog says which by this rule.
bool GuidesWithTrainedValues();

}  // namespace orvex

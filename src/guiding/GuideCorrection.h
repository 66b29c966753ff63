#pragma once
// The arithmetic of one guiding correction, apart from frames and the
// telescope: the error between the reference and the star, and the pulse
// that corrects one axis of it. Pure functions, so every rule can be checked
// from a table.
//
// Errors are thousandths of a pixel held in 16 bits. A displacement too big
// for that is held at the limit with its sign kept: a wrapped value would
// drive the telescope the wrong way.

#include <cstdint>

namespace orvex {

constexpr std::int32_t ERROR_LIMIT = 32767;     // thousandths of a pixel
constexpr std::int32_t THOUSANDTHS_PER_PIXEL = 1000;
constexpr std::int32_t MS_PER_HYSTERESIS_STEP = 100;

// `thousandths` held to -ERROR_LIMIT .. ERROR_LIMIT (symmetric, so an error
// can always be negated).
std::int16_t HoldToErrorRange(std::int64_t thousandths);

// How far the star at (star + starTenths / 10) lies before the reference
// (ref + refTenths / 10): (ref - star) x 1000 + (refTenths - starTenths) x
// 1000 / 10, held to 16 bits. Positive when the star lies at the smaller
// coordinate.
std::int16_t GuidingError(std::int32_t ref, std::int32_t refTenths, std::int32_t star, std::int32_t starTenths);

// What one axis of the telescope does for an error.
struct AxisCalibration {
    // Pixels a second the star moves on the frame at guide rate; only its
    // size counts. A rate of 0 (a damaged settings file) counts as 1.
    double pixelsPerSec = 1;
    double backlashPx = 0;         // play taken up on a reversal, pixels
    std::int32_t hysteresis = 0;   // every pulse is this many 100 ms shorter
    std::int32_t deadBandThousandths = 0;  // errors of this size or less are left alone
};

// A reversal of an axis with play takes the play up only for an error
// clearly beyond the image's wobble: more than twice the dead band and
// more than this. A smaller error the other way is no reason to send the
// whole backlash at the mount (one seeing wobble would throw the star by
// any error in the trained backlash); it is left for the next frame, and
// the gears stay taken up the way they are.
constexpr std::int32_t REVERSAL_THRESHOLD_THOUSANDTHS = 200;

// Why an axis got the pulse it got.
enum class AxisReason {
    DeadBand,       // inside the dead band (or no error): nothing to do
    ReversalHeld,   // a small error against the gears' play: left alone
    Corrected,      // the error toward the way the gears are taken up
    Backlash,       // a reversal: the play taken up, then the error
    JumpRefused,    // the star jumped farther than guiding follows: left alone
    StarLost,       // no star to correct on
};

// The direction letters of an axis: the one that moves the star toward a
// larger error coordinate is `positive` (east for x, north for y on the main
// camera), the other `negative`. Taken from DirectionLetter, so the swap
// options act.
struct AxisLetters {
    char positive = 'e';
    char negative = 'w';
};

// One axis's correction.
struct AxisPulse {
    bool corrected = false;     // a correction was made (Corrected or Backlash)
    AxisReason reason = AxisReason::DeadBand;
    char direction = 0;         // the letter of the correction; the axis's new last direction
    std::int16_t amount = 0;    // the error with any backlash added, thousandths
    std::int32_t durationMs = 0;  // may be 0 or less: then no pulse goes out
    bool Pulses() const { return corrected && durationMs > 0; }
};

// The untrained rule: an error beyond the dead band is corrected toward the
// letter of its sign, with a pulse of |amount / rate| - hysteresis x 100 ms.
// On a change from `lastDirection` the backlash x 1000 is added to the size
// of the error (a reversal needs more travel, never less) when the error is
// beyond the reversal threshold; a smaller reversal of an axis with play is
// held (see REVERSAL_THRESHOLD_THOUSANDTHS). So the play adds at most the
// backlash at the axis's rate to any pulse. Without backlash every error
// beyond the dead band is corrected either way.
AxisPulse CorrectAxis(std::int16_t error, const AxisCalibration& axis, char lastDirection, AxisLetters letters);

// The trained rule, for an error already split along a trained axis:
// `projection` thousandths along the axis's positive direction. The sign
// chooses the letter, the size is the amount; a reversal adds the backlash
// to the amount, held as above; no dead band. A projection of 0 needs
// nothing and leaves the last direction as it was.
AxisPulse CorrectTrainedAxis(std::int32_t projection, const AxisCalibration& axis, char lastDirection,
                             AxisLetters letters);

// How the two drive axes move the star on the guide frame: the westward and
// the northward motion per second at guide rate (trained.raAxisX/Y and
// decAxisX/Y).
struct TrainedAxes {
    double westX = 0.0, westY = 0.0;
    double northX = 0.0, northY = 0.0;
};

// Both axes have a length; without one there is nothing to split along.
bool CanSplit(const TrainedAxes& axes);

// The error vector (errX, errY), i.e. from the star to the reference,
// projected on the unit vectors of the two axes, in thousandths: a positive
// `west` means a westward move brings the star toward the reference.
struct SplitError {
    std::int32_t west = 0;
    std::int32_t north = 0;
};
SplitError SplitAlongAxes(std::int16_t errX, std::int16_t errY, const TrainedAxes& axes);

}  // namespace orvex

#include "guiding/GuideCorrection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orvex {
namespace {

// A rate of 0 (a damaged settings file) would divide by zero, and one that
// is not a number would make any pulse; both count as 1.
double UsableRate(double pixelsPerSec) {
    return pixelsPerSec != 0 && std::isfinite(pixelsPerSec) ? std::abs(pixelsPerSec) : 1.0;
}

// |amount / rate| truncated, less the hysteresis, in ms (the amount is in
// thousandths, so the quotient is already milliseconds; for a whole-number
// rate this is the integer division). Worked out in 64 bits: a hysteresis
// from a damaged settings file must not overflow.
std::int32_t PulseMs(std::int16_t amount, const AxisCalibration& axis) {
    const double travel = std::trunc(std::abs(amount / UsableRate(axis.pixelsPerSec)));
    const std::int64_t travelMs = static_cast<std::int64_t>(std::min(travel, 1e12));
    const std::int64_t ms = travelMs - std::int64_t{axis.hysteresis} * MS_PER_HYSTERESIS_STEP;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, INT32_MIN, INT32_MAX));
}

// The play in thousandths, held to what an error can hold.
std::int64_t BacklashThousandths(const AxisCalibration& axis) {
    if (!(axis.backlashPx > 0)) return 0;
    return std::llround(std::min(axis.backlashPx, double{ERROR_LIMIT}) * THOUSANDTHS_PER_PIXEL);
}

// What a change of direction does with an error of `size` (> 0): takes up
// the play, or is held while the error is within the image's wobble.
AxisReason Reversal(std::int32_t size, const AxisCalibration& axis) {
    if (BacklashThousandths(axis) == 0) return AxisReason::Corrected;
    const std::int32_t threshold = std::max(2 * axis.deadBandThousandths, REVERSAL_THRESHOLD_THOUSANDTHS);
    return size > threshold ? AxisReason::Backlash : AxisReason::ReversalHeld;
}

// The correction of an error of `size` (> 0) toward `direction`; `sign` is
// that of the amount reported.
AxisPulse Correct(std::int32_t size, int sign, char direction, char lastDirection, const AxisCalibration& axis) {
    AxisPulse pulse;
    pulse.reason = direction == lastDirection ? AxisReason::Corrected : Reversal(size, axis);
    if (pulse.reason == AxisReason::ReversalHeld) return pulse;
    pulse.corrected = true;
    pulse.direction = direction;
    const std::int64_t play = pulse.reason == AxisReason::Backlash ? BacklashThousandths(axis) : 0;
    pulse.amount = HoldToErrorRange(sign * (std::int64_t{size} + play));
    pulse.durationMs = PulseMs(pulse.amount, axis);
    return pulse;
}

}  // namespace

std::int16_t HoldToErrorRange(std::int64_t thousandths) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(thousandths, -ERROR_LIMIT, ERROR_LIMIT));
}

std::int16_t GuidingError(std::int32_t ref, std::int32_t refTenths, std::int32_t star, std::int32_t starTenths) {
    const std::int64_t whole = (std::int64_t{ref} - star) * THOUSANDTHS_PER_PIXEL;
    const std::int64_t tenths = (std::int64_t{refTenths} - starTenths) * THOUSANDTHS_PER_PIXEL / 10;
    return HoldToErrorRange(whole + tenths);
}

AxisPulse CorrectAxis(std::int16_t error, const AxisCalibration& axis, char lastDirection, AxisLetters letters) {
    const std::int32_t size = std::abs(std::int32_t{error});
    if (size <= axis.deadBandThousandths || size == 0) return {};
    const int sign = error > 0 ? 1 : -1;
    return Correct(size, sign, error > 0 ? letters.positive : letters.negative, lastDirection, axis);
}

AxisPulse CorrectTrainedAxis(std::int32_t projection, const AxisCalibration& axis, char lastDirection,
                             AxisLetters letters) {
    if (projection == 0) return {};
    const std::int32_t size = HoldToErrorRange(std::abs(std::int64_t{projection}));
    return Correct(size, 1, projection > 0 ? letters.positive : letters.negative, lastDirection, axis);
}

bool CanSplit(const TrainedAxes& axes) {
    return std::hypot(axes.westX, axes.westY) > 0.0 && std::hypot(axes.northX, axes.northY) > 0.0;
}

SplitError SplitAlongAxes(std::int16_t errX, std::int16_t errY, const TrainedAxes& axes) {
    auto along = [errX, errY](double ax, double ay) {
        const double length = std::hypot(ax, ay);
        if (!(length > 0.0)) return std::int32_t{0};
        // At most |(errX, errY)|, about 46341: no overflow.
        return static_cast<std::int32_t>((errX * ax + errY * ay) / length);
    };
    return {along(axes.westX, axes.westY), along(axes.northX, axes.northY)};
}

}  // namespace orvex

#include "guiding/GuideCorrection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orvex {
namespace {

// A rate of 0 (a damaged settings file) would divide by zero; it counts as 1.
std::int32_t UsableRate(std::int32_t pixelsPerSec) { return pixelsPerSec != 0 ? pixelsPerSec : 1; }

// |amount / rate| less the hysteresis, in ms (the amount is in thousandths,
// so the quotient is already milliseconds). Worked out in 64 bits: a
// hysteresis from a damaged settings file must not overflow.
std::int32_t PulseMs(std::int16_t amount, const AxisCalibration& axis) {
    const std::int64_t travelMs = std::abs(amount / UsableRate(axis.pixelsPerSec));
    const std::int64_t ms = travelMs - std::int64_t{axis.hysteresis} * MS_PER_HYSTERESIS_STEP;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, INT32_MIN, INT32_MAX));
}

std::int16_t WithBacklash(std::int32_t amount, const AxisCalibration& axis) {
    return HoldToErrorRange(std::int64_t{amount} + std::int64_t{axis.backlashPx} * THOUSANDTHS_PER_PIXEL);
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
    AxisPulse pulse;
    if (std::abs(std::int32_t{error}) <= axis.deadBandThousandths) return pulse;
    pulse.corrected = true;
    pulse.direction = error > 0 ? letters.positive : letters.negative;
    pulse.amount = pulse.direction != lastDirection ? WithBacklash(error, axis) : error;
    pulse.durationMs = PulseMs(pulse.amount, axis);
    return pulse;
}

AxisPulse CorrectTrainedAxis(std::int32_t projection, const AxisCalibration& axis, char lastDirection,
                             AxisLetters letters) {
    AxisPulse pulse;
    if (projection == 0) return pulse;
    pulse.corrected = true;
    pulse.direction = projection > 0 ? letters.positive : letters.negative;
    const std::int16_t size = HoldToErrorRange(std::abs(std::int64_t{projection}));
    pulse.amount = pulse.direction != lastDirection ? WithBacklash(size, axis) : size;
    pulse.durationMs = PulseMs(pulse.amount, axis);
    return pulse;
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

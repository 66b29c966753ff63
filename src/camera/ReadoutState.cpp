/*
 * Holds the single readout state object with its setters, and converts unit letters and counts
 * into milliseconds without overflow.
 */
#include "camera/ReadoutState.h"

#include <algorithm>
#include <limits>

namespace orvex {

ReadoutState readout;

void ResetReadoutState() { readout = ReadoutState{}; }

void SetReadFields(std::uint8_t readFlags) { readout.readFlags = readFlags; }

// Stored as 1 or 0; SelfGuideExposure tests it to choose field 1 or field 2.
void SetFieldsSwapped(bool swapped) { readout.midExposureToggled = swapped ? 1 : 0; }

void SetSelfGuideExposure(char unit, std::int32_t value) {
    readout.selfGuideUnit = unit;
    readout.selfGuideValue = value;
}

void SetSelfGuideMs(std::int32_t ms) { readout.selfGuideMs = ms; }

void PlaceGuidingWindow(std::int32_t left, std::int32_t top) {
    readout.guidingFrameLeft = left;
    readout.guidingFrameTop = top;
}

void ResetGuidingWindow() {
    // A default-constructed ReadoutState supplies the start-up corner, so the struct's
    // initialisers are the only place that value is kept.
    const ReadoutState startUp;
    PlaceGuidingWindow(startUp.guidingFrameLeft, startUp.guidingFrameTop);
}

std::int32_t WindowUnitMs(char unit) {
    switch (unit) {
        case UNIT_THOUSANDTHS: return 1;
        case UNIT_HUNDREDTHS: return 10;
        case UNIT_TENTHS: return 100;
        default: return 1000;
    }
}

std::int32_t CountTimesUnit(std::int32_t value, std::int32_t unitMs) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The 64-bit product cannot overflow for any pair of 32-bit inputs: 3000000 x 1000 =
    // 3000000000 exceeds INT32_MAX and is held at 2147483647, and large negative counts are held
    // at the minimum.
    const std::int64_t ms = std::int64_t{value} * unitMs;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, Limits::min(), Limits::max()));
}

}  // namespace orvex

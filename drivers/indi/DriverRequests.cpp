/*
 * Turns client requests into the camera's units, or into a Refusal whose reason names the value
 * refused and the range accepted. Range tests are written as the negation of "within range", and
 * accepted times are rounded to the nearest count with lround.
 */
#include "DriverRequests.h"

#include <cmath>
#include <cstdio>

namespace orvex::indi {

namespace {

constexpr double GUIDER_HUNDREDTHS_MAX_S = 5;

// Every number goes in as a double, so the int slots and millisecond counts print with %g. The
// 200-byte buffer cuts longer text short and always ends it with a terminator.
Refusal Refuse(const char* format, double a, double b = 0, double c = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c);
    return Refusal{text};
}

}  // namespace

MainExposure CheckMainExposure(double seconds) {
    // Also refuses NaN: no comparison holds for it.
    if (!(seconds >= MAIN_EXPOSURE_MIN_S && seconds <= MAIN_EXPOSURE_MAX_S))
        return {0, Refuse("Exposure of %g s refused: the camera takes %g s to %g s.", seconds, MAIN_EXPOSURE_MIN_S,
                          MAIN_EXPOSURE_MAX_S)};
    // Example: 2.5 s gives 2500 ms, and the 5400 s maximum gives 5400000, well within int32.
    return {static_cast<std::int32_t>(std::lround(seconds * 1000)), std::nullopt};
}

GuiderExposure CheckGuiderExposure(double seconds) {
    if (!(seconds >= GUIDER_EXPOSURE_MIN_S && seconds <= GUIDER_EXPOSURE_MAX_S))
        return {'h', 0,
                Refuse("Guide exposure of %g s refused: the guide camera takes %g s to %g s.", seconds,
                       GUIDER_EXPOSURE_MIN_S, GUIDER_EXPOSURE_MAX_S)};
    // Exactly 5 s stays in hundredths ('h', 500), while 7.34 s becomes tenths ('t', 73). The 10 s
    // maximum gives 't' 100, so the count always fits int16.
    if (seconds <= GUIDER_HUNDREDTHS_MAX_S)
        return {'h', static_cast<std::int16_t>(std::lround(seconds * 100)), std::nullopt};
    return {'t', static_cast<std::int16_t>(std::lround(seconds * 10)), std::nullopt};
}

std::optional<Refusal> CheckGuidePulse(std::uint32_t ms) {
    if (ms <= GUIDE_PULSE_MAX_MS) return std::nullopt;
    return Refuse("Guide pulse of %g ms refused: pulses are %g ms at most.", ms, GUIDE_PULSE_MAX_MS);
}

std::optional<Refusal> CheckFilterSlot(int slot, int filterCount) {
    if (slot >= 1 && slot <= filterCount) return std::nullopt;
    return Refuse("Filter slot %g refused: the wheel has slots 1 to %g.", slot, filterCount);
}

std::optional<Refusal> CheckSubframe(int x, int y, int width, int height) {
    // Example: x = 400 with width 100 ends exactly at the 500-pixel edge and passes, but width 101
    // is refused.
    if (x >= 0 && y >= 0 && width >= 1 && height >= 1 && x + width <= SENSOR_WIDTH && y + height <= SENSOR_HEIGHT)
        return std::nullopt;
    char text[200];
    // Formatted here rather than through Refuse, because every value is an int and needs %d.
    std::snprintf(text, sizeof text, "Frame %d,%d %d x %d refused: it must lie within the %d x %d sensor.", x, y,
                  width, height, SENSOR_WIDTH, SENSOR_HEIGHT);
    return Refusal{text};
}

}  // namespace orvex::indi

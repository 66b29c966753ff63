#pragma once
// What the INDI driver accepts before anything goes to the camera: the
// exposure times of the main and guide cameras (in the camera dialogs'
// units), guide pulses, filter slots and subframes. Each check names what
// it refused, so the driver can say so and send nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace orvex::indi {

// Main camera: 1 ms up to 90 minutes, the longest the camera dialog allows
// (its minutes unit, 90 at most). Exposures up to 1 s are timed by the
// camera, longer ones by the driver (camera/ReadoutState.h).
constexpr double MAIN_EXPOSURE_MIN_S = 0.001;
constexpr double MAIN_EXPOSURE_MAX_S = 90 * 60;

// Guide camera: hundredths up to 5 s, tenths up to 10 s, the guide camera
// dialog's units and limits.
constexpr double GUIDER_EXPOSURE_MIN_S = 0.01;
constexpr double GUIDER_EXPOSURE_MAX_S = 10;

// The longest guide pulse the driver sends.
constexpr std::uint32_t GUIDE_PULSE_MAX_MS = 10000;

// The sensor the frame is a window of.
constexpr int SENSOR_WIDTH = 500;
constexpr int SENSOR_HEIGHT = 290;

// A request refused: why, for the driver's log.
struct Refusal {
    std::string reason;
};

// The exposure in milliseconds, rounded to the nearest, or why not.
struct MainExposure {
    std::int32_t ms = 0;
    std::optional<Refusal> refused;
};
MainExposure CheckMainExposure(double seconds);

// The guide camera's exposure in its unit ('h' 10 ms, 't' 100 ms) and
// count, or why not: hundredths up to 5 s, tenths beyond, rounded to the
// nearest count.
struct GuiderExposure {
    char unit = 'h';
    std::int16_t value = 0;
    std::optional<Refusal> refused;
};
GuiderExposure CheckGuiderExposure(double seconds);

std::optional<Refusal> CheckGuidePulse(std::uint32_t ms);
// Slots 1..filterCount.
std::optional<Refusal> CheckFilterSlot(int slot, int filterCount);
// A window of at least one pixel inside the sensor.
std::optional<Refusal> CheckSubframe(int x, int y, int width, int height);

}  // namespace orvex::indi

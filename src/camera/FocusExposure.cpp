/*
 * Runs the window exposures for focusing and guiding. Each one computes exposureMs from the value
 * and unit, starts the main exposure, waits where needed and reads the focus window into the
 * caller's span. FocusExposure also records the frame's peak in exposure.focusMaxValue for the
 * auto-exposure step.
 */
#include "camera/FocusExposure.h"

#include "camera/ExposureSettings.h"
#include "camera/MainExposure.h"
#include "camera/ReadoutState.h"
#include "platform/Clock.h"

namespace orvex {

namespace {

constexpr int PEAK_FIRST_ROW = 12;
constexpr int PEAK_LAST_ROW = 125;
constexpr int PEAK_FIRST_COLUMN = 5;
constexpr int PEAK_LAST_COLUMN = 125;
// From this long on a guiding frame is waited out by the program.
constexpr std::int32_t GUIDING_HOST_WAIT_MS = 500;

// Works out exposureMs, starts the exposure and returns its start time.
std::int64_t StartWindowExposure() {
    exposure.exposureMs = CountTimesUnit(exposure.exposureValue, WindowUnitMs(exposure.exposureUnit));
    StartMainExposure();
    return ProgramNowMs();
}

}  // namespace

std::int32_t FocusExposure(std::span<std::uint16_t> window) {
    const std::int64_t start = StartWindowExposure();
    // An exposure longer than CAMERA_TIMED_LIMIT_MS goes through KeepSensorCleanUntil with the end
    // time start + exposureMs.
    if (exposure.exposureMs > CAMERA_TIMED_LIMIT_MS) KeepSensorCleanUntil(start + exposure.exposureMs);
    // When the read fails, the previous peak stays and is returned.
    if (ReadFocusWindow(window) == LinkResult::Ok) exposure.focusMaxValue = FocusPeak(window.data());
    return exposure.focusMaxValue;
}

std::int32_t FocusPeak(const std::uint16_t* window) {
    std::int32_t peak = 0;
    for (int row = PEAK_FIRST_ROW; row <= PEAK_LAST_ROW; ++row) {
        const std::uint16_t* line = window + row * FOCUS_WINDOW_SIZE;
        // Scanning starts at row 12, so the row above never lies before the start of the window.
        const std::uint16_t* above = line - FOCUS_WINDOW_SIZE;
        for (int column = PEAK_FIRST_COLUMN; column <= PEAK_LAST_COLUMN; ++column)
            if (line[column] > peak && above[column] > peak) peak = line[column];
    }
    return peak;
}

LinkResult GuidingWindowExposure(std::span<std::uint16_t> window) {
    const std::int64_t start = StartWindowExposure();
    // Shorter frames are not waited out here before the read.
    if (exposure.exposureMs >= GUIDING_HOST_WAIT_MS) ProgramWaitUntil(start + exposure.exposureMs);
    return ReadFocusWindow(window);
}

}  // namespace orvex

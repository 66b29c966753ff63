#pragma once
// The main exposure as the camera dialog sets it, and the focus-mode values
// that the display pipeline reads to adjust the next focus exposure.

#include <cstdint>

namespace orvex {

// Exposure units and the milliseconds one count stands for.
constexpr char UNIT_THOUSANDTHS = 'q';  // 1 ms
constexpr char UNIT_HUNDREDTHS = 'h';   // 10 ms
constexpr char UNIT_TENTHS = 't';       // 100 ms
constexpr char UNIT_SECONDS = 's';      // 1000 ms
constexpr char UNIT_MINUTES = 'm';      // 60000 ms

struct ExposureSettings {
    char exposureUnit = UNIT_SECONDS;
    std::int32_t exposureValue = 1;
    std::int32_t exposureMs = 1000;
    std::int32_t autoExposureMode = 0;  // focus mode adjusts the exposure
    std::int32_t focusMaxValue = 0;     // peak pixel of the last focus frame
};

extern ExposureSettings exposure;

void ResetExposureSettings();

// Milliseconds one count of `unit` stands for (1000 for an unknown unit).
std::int32_t UnitMs(char unit);

// The auto-exposure step after a focus frame: a peak below 32000 doubles
// exposureMs, one above 64000 halves it; then the unit and value are chosen
// again from exposureMs.
void AdjustFocusExposure();

// The focus loop's auto-exposure step, taken right after the frame's bitmap
// was built: while the focus frame is shown in auto-exposure mode, the next
// exposure adjusts from this frame's peak.
void AdjustFocusExposureAfterDisplay();

}  // namespace orvex

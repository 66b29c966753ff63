/*
 * Owns the shared exposure settings and the focus auto-exposure step, which rescales exposureMs
 * from the last frame's peak and then expresses it again as a unit and a count.
 */
#include "camera/ExposureSettings.h"

#include "imaging/DisplayState.h"

namespace orvex {

ExposureSettings exposure;

void ResetExposureSettings() { exposure = ExposureSettings{}; }

std::int32_t UnitMs(char unit) {
    switch (unit) {
        case UNIT_THOUSANDTHS: return 1;
        case UNIT_HUNDREDTHS: return 10;
        case UNIT_TENTHS: return 100;
        case UNIT_MINUTES: return 60000;
        // Any other character, UNIT_SECONDS included, counts as seconds.
        default: return 1000;
    }
}

void AdjustFocusExposureAfterDisplay() {
    if (exposure.autoExposureMode && display.focusFrameDisplay) AdjustFocusExposure();
}

void AdjustFocusExposure() {
    std::int32_t& ms = exposure.exposureMs;
    if (exposure.focusMaxValue < 32000) {
        // Keep doubling within range: a blank sky must not overflow the time.
        if (ms <= 0x3FFFFFFF) ms *= 2;
    } else if (exposure.focusMaxValue > 64000) {
        // Halving rounds down, so 1 ms becomes 0.
        ms /= 2;
    }
    struct Step { std::int32_t above; char unit; };
    // The largest unit comes first. 150000 ms gives minutes with value 2, dropping the 30 s left
    // over. 1500 ms gives seconds with value 1. Exactly 120000 ms falls to seconds with value 120.
    static constexpr Step steps[] = {{120000, UNIT_MINUTES}, {1000, UNIT_SECONDS}, {100, UNIT_TENTHS}, {10, UNIT_HUNDREDTHS}};
    for (const Step& s : steps) {
        if (ms > s.above) {
            exposure.exposureUnit = s.unit;
            exposure.exposureValue = ms / UnitMs(s.unit);
            return;
        }
    }
    // 10 ms or less is kept exactly in thousandths.
    exposure.exposureUnit = UNIT_THOUSANDTHS;
    exposure.exposureValue = ms;
}

}  // namespace orvex

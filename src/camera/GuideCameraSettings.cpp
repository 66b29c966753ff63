/*
 * Holds the single guide-camera settings object and turns its unit letter and gain index into the
 * multipliers GuiderExposure applies to exposure time and pixels.
 */
#include "camera/GuideCameraSettings.h"

namespace orvex {

GuideCameraSettings guideCamera;

void ResetGuideCameraSettings() { guideCamera = GuideCameraSettings{}; }

std::int32_t GuiderUnitMs(char unit) {
    switch (unit) {
        case UNIT_HUNDREDTHS: return 10;
        case UNIT_TENTHS: return 100;
        default: return 1000;
    }
}

// Index 7, GUIDER_GAIN_NONE and any unknown index give factor 1, which MultiplySaturating skips
// outright.
std::int32_t GuiderGainFactor(std::int32_t gainIndex) {
    switch (gainIndex) {
        case 4: return 8;
        case 5: return 4;
        case 6: return 2;
        default: return 1;
    }
}

}  // namespace orvex

#pragma once
// The guide camera's exposure and calibration, as the guide camera dialog
// sets them, and the frames a guide-camera exposure works on. Frames are
// 290 rows of 500 16-bit words (GUIDER_STRIDE); the pointers always point
// at the image store's guide frames. None of it is saved.

#include <cstdint>

#include "camera/ExposureSettings.h"
#include "imaging/ImageStore.h"

namespace orvex {

// guiderGainIndex: 4 multiplies by 8, 5 by 4, 6 by 2, 7 by 1; 8 (and any
// other value) leaves the frame as read.
constexpr std::int32_t GUIDER_GAIN_NONE = 8;

struct GuideCameraSettings {
    char guiderExposureUnit = UNIT_SECONDS;  // 'h', 't'; any other letter counts as seconds
    std::int16_t guiderExposureValue = 1;
    std::int32_t guiderExposureMs = 1000;

    std::uint16_t* guiderImage = images.guiderFrameA.data();      // the frame a guide exposure fills
    std::uint16_t* guiderDarkFrame = images.guiderFrameC.data();  // subtracted when asked
    std::uint16_t* guiderScratch = images.guiderFrameB.data();    // work frame of the hot-pixel filter

    std::int32_t guiderDarkSubtract = 0;    // subtract guiderDarkFrame
    std::int32_t guiderDarkInhibit = 0;     // skip the subtraction (while a dark frame is taken)
    // Replace pixels that stand out from their neighbours. Off at start: on
    // a sharp guide star the peak itself stands out from its 3 x 3
    // neighbourhood and would be flattened, moving the centroid.
    std::int32_t guiderHotPixelFilter = 0;
    std::int32_t guiderGainIndex = GUIDER_GAIN_NONE;
};

extern GuideCameraSettings guideCamera;

// Back to the start-up values.
void ResetGuideCameraSettings();

// Milliseconds one count of a guide-camera unit stands for: 10 for 'h',
// 100 for 't', 1000 for any other letter.
std::int32_t GuiderUnitMs(char unit);

// The factor of a guiderGainIndex (1 for the values without a gain step).
std::int32_t GuiderGainFactor(std::int32_t gainIndex);

}  // namespace orvex

#pragma once
// The focus mode's measure of focus beyond the peak pixel: the HFR and FWHM
// of the brightest unsaturated star in each focus frame, and the HFR of the
// recent frames for the camera dialog's plot. Best focus is where HFR is
// smallest.

#include <array>
#include <cstdint>

#include "processing/StarSize.h"

namespace orvex {

// Frames the plot remembers.
constexpr int FOCUS_HFR_HISTORY = 100;

struct FocusMetricState {
    StarSize last;            // the last frame's star (found false: none)
    std::int32_t frames = 0;  // frames measured since the focus mode started
    // HFR of frame n (counted from 1) at [(n - 1) % FOCUS_HFR_HISTORY]; 0
    // where the frame had no star.
    std::array<float, FOCUS_HFR_HISTORY> hfr{};
};

extern FocusMetricState focusMetric;

void ResetFocusMetric();

// The area of the focus window that is measured: where the focus peak is
// looked for too (the window's first rows and columns hold no picture).
constexpr StarArea FOCUS_STAR_AREA{5, 12, 126, 126};

// Measures the focus window (128 x 128 words, stride 128) and adds the
// frame to the history.
void MeasureFocusFrame(const std::uint16_t* window);

// The HFR of the frames still remembered, oldest first, and the number of
// the first of them.
struct FocusHfrSeries {
    std::int32_t firstFrame = 1;
    std::int32_t count = 0;
    std::array<float, FOCUS_HFR_HISTORY> hfr{};
};
FocusHfrSeries RecentFocusHfr();

}  // namespace orvex

/*
 * Keeps a rolling record of focus quality: MeasureFocusFrame measures the brightest star in each
 * focus window and stores its HFR, and RecentFocusHfr returns the remembered values oldest first.
 * ResetFocusMetric clears both before a new focus run.
 */
#include "sequencer/FocusMetric.h"

#include <algorithm>

namespace orvex {

FocusMetricState focusMetric;

void ResetFocusMetric() { focusMetric = FocusMetricState{}; }

void MeasureFocusFrame(const std::uint16_t* window) {
    constexpr int WINDOW_STRIDE = 128;
    focusMetric.last = MeasureBrightestStar(window, WINDOW_STRIDE, FOCUS_STAR_AREA);
    // Frame n's HFR goes in slot (n - 1) % FOCUS_HFR_HISTORY, so frame 101 overwrites frame 1. A
    // frame with no star stores 0.
    focusMetric.hfr[focusMetric.frames % FOCUS_HFR_HISTORY] =
        focusMetric.last.found ? static_cast<float>(focusMetric.last.hfr) : 0.0f;
    ++focusMetric.frames;
}

FocusHfrSeries RecentFocusHfr() {
    FocusHfrSeries series;
    series.count = std::min(focusMetric.frames, FOCUS_HFR_HISTORY);
    // After 150 frames, count is 100 and firstFrame is 51, so reading starts at slot 50.
    series.firstFrame = focusMetric.frames - series.count + 1;
    for (int i = 0; i < series.count; ++i)
        series.hfr[i] = focusMetric.hfr[(series.firstFrame - 1 + i) % FOCUS_HFR_HISTORY];
    return series;
}

}  // namespace orvex

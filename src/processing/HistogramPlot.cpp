/*
 * Builds the histogram window's picture in one pass. It first fixes the two axes and eight ticks,
 * then scales each of the 256 counts into a bar, and lists the first 15 cut values as text.
 */
#include "processing/HistogramPlot.h"

#include <algorithm>
#include <cstdio>

namespace orvex {
namespace {

constexpr int AXIS_LEFT = 5;
constexpr int AXIS_TOP = 5;
constexpr int AXIS_BOTTOM = 213;
constexpr int AXIS_RIGHT = 263;
constexpr int FIRST_TICK = 40;
constexpr int TICK_SPACING = 32;

// Tick marks hang below the axis; every other one is longer, the middle
// one longest.
int TickEnd(int x) {
    if (x == 136) return 224;
    if (x == 72 || x == 200) return 220;
    return 217;
}

}  // namespace

void BuildHistogramPlot(const std::uint32_t* counts, HistogramPlot& plot) {
    plot.axes[0] = {{AXIS_LEFT, AXIS_TOP}, {AXIS_LEFT, AXIS_BOTTOM}, PLOT_BLUE};
    plot.axes[1] = {{AXIS_LEFT, AXIS_BOTTOM}, {AXIS_RIGHT, AXIS_BOTTOM}, PLOT_BLUE};
    for (int i = 0; i < HISTOGRAM_TICKS; ++i) {
        const int x = FIRST_TICK + i * TICK_SPACING;
        plot.ticks[i] = {{x, AXIS_BOTTOM}, {x, TickEnd(x)}, PLOT_BLUE};
    }

    plot.listing = "val   count\n";
    int listed = 0;
    for (int v = 0; v < HISTOGRAM_VALUES; ++v) {
        // Integer division truncates. A count of 1052 gives height 210, which is drawn gray, while
        // 1055 gives 211, which is cut to 210 and drawn red.
        const long height = static_cast<long>(counts[v] / HISTOGRAM_COUNTS_PER_PIXEL);
        const bool cut = height > HISTOGRAM_MAX_HEIGHT;
        const int drawn = static_cast<int>(std::min<long>(height, HISTOGRAM_MAX_HEIGHT));
        const int x = v + HISTOGRAM_BAR_LEFT;
        plot.bars[v] = {{x, HISTOGRAM_BAR_BASE}, {x, HISTOGRAM_BAR_BASE - drawn}, cut ? PLOT_RED : PLOT_GRAY};
        // After 15 listed values, further cut bars are still drawn red but left out of the
        // listing.
        if (cut && listed < HISTOGRAM_LISTED_VALUES) {
            char line[32];
            // The count shown is height × 5, so a count of 1057 appears as 1055.
            std::snprintf(line, sizeof line, "%03d  %6ld\n", v, height * HISTOGRAM_COUNTS_PER_PIXEL);
            plot.listing += line;
            ++listed;
        }
    }
}

}  // namespace orvex

#pragma once
// The picture of the histogram window: blue axes with tick marks, one
// vertical line per display value 0..255 whose height is its pixel count / 5,
// and beside it a listing of the first values whose line had to be cut.

#include <array>
#include <cstdint>
#include <string>

#include "processing/PlotLines.h"

namespace orvex {

constexpr int HISTOGRAM_VALUES = 256;
constexpr int HISTOGRAM_BAR_LEFT = 8;        // value v is drawn at x = v + 8
constexpr int HISTOGRAM_BAR_BASE = 210;      // lines rise from y = 210
constexpr int HISTOGRAM_MAX_HEIGHT = 210;    // taller lines are cut and drawn red
constexpr int HISTOGRAM_COUNTS_PER_PIXEL = 5;
constexpr int HISTOGRAM_LISTED_VALUES = 15;  // cut values listed beside the plot
constexpr int HISTOGRAM_TICKS = 8;           // x = 40, 72, ..., 264

struct HistogramPlot {
    std::array<PlotLine, 2> axes;  // blue
    std::array<PlotLine, HISTOGRAM_TICKS> ticks;  // blue
    // Line v from (v + 8, 210) up to (v + 8, 210 - height): gray, or red when
    // cut to 210. A value with height 0 has from == to and draws nothing.
    std::array<PlotLine, HISTOGRAM_VALUES> bars;
    // "val   count\n" and a "%03d  %6ld\n" line (value, height x 5) for each
    // of the first 15 cut values, drawn in the rectangle below.
    std::string listing;
    PlotPoint listingTopLeft{270, 2};
    PlotPoint listingBottomRight{350, 270};
};

// Builds the picture from the counts of display values 0..255 (the first 256
// counters of highByteHistogram).
void BuildHistogramPlot(const std::uint32_t* counts, HistogramPlot& plot);

}  // namespace orvex

// The histogram window's drawing: heights are counts / 5, lines taller than
// 210 are cut and red, and the first 15 cut values are listed.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "processing/HistogramPlot.h"

namespace orvex {
namespace {

struct BarCase {
    int value;
    std::uint32_t count;
    int top;           // y the line rises to from 210
    Rgb colour;
};

// Height is count / 5 in integers: 4 gives 0 (top stays 210), 5 gives 1 (top 209), 1054 gives 210
// (top 0, gray) and 1055 gives 211, which is above 210, so the line is cut at y 0 and drawn red;
// 4000000000 checks that a huge count is also cut.
TEST(HistogramPlotTest, LinesRiseByCountOverFiveAndAreCutRedAbove210) {
    const BarCase cases[] = {
        {0, 0, 210, PLOT_GRAY},       // nothing to draw
        {1, 4, 210, PLOT_GRAY},       // under one pixel
        {2, 5, 209, PLOT_GRAY},
        {20, 1054, 0, PLOT_GRAY},     // exactly 210 high: not cut
        {30, 1055, 0, PLOT_RED},      // 211 high: cut
        {10, 1100, 0, PLOT_RED},
        {255, 4000000000u, 0, PLOT_RED},
    };
    // Zero-initialised, so every value not named in the cases has count 0; one entry per value
    // 0..255.
    std::array<std::uint32_t, 256> counts{};
    for (const BarCase& c : cases) counts[c.value] = c.count;
    HistogramPlot plot;
    BuildHistogramPlot(counts.data(), plot);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.value);
        const PlotLine& bar = plot.bars[c.value];
        // Each line is vertical at x = value + 8, so value 255 sits at x 263, where axes[1] ends.
        EXPECT_EQ(bar.from, (PlotPoint{c.value + 8, 210}));
        EXPECT_EQ(bar.to, (PlotPoint{c.value + 8, c.top}));
        EXPECT_EQ(bar.colour, c.colour);
    }
}

// Each listed count is count / 5 * 5 (1057 gives 1055). The value is printed as three zero-padded
// digits and the count right-aligned in eight columns. 1054 is exactly 210 high, so it is not
// listed.
TEST(HistogramPlotTest, ListsCutValuesWithTheirCountTruncatedToFives) {
    std::array<std::uint32_t, 256> counts{};
    counts[10] = 1100;
    counts[20] = 1054;  // drawn full height, not listed
    counts[30] = 1057;  // listed as 1055
    HistogramPlot plot;
    BuildHistogramPlot(counts.data(), plot);
    EXPECT_EQ(plot.listing,
              "val   count\n"
              "010    1100\n"
              "030    1055\n");
    EXPECT_EQ(plot.listingTopLeft, (PlotPoint{270, 2}));
    EXPECT_EQ(plot.listingBottomRight, (PlotPoint{350, 270}));
}

// Sixteen cut values 100..115, each 123456, listed as 123455; only 100..114 reach the listing.
TEST(HistogramPlotTest, ListsOnlyTheFirstFifteenCutValues) {
    std::array<std::uint32_t, 256> counts{};
    for (int v = 100; v < 116; ++v) counts[v] = 123456;
    HistogramPlot plot;
    BuildHistogramPlot(counts.data(), plot);
    std::string expected = "val   count\n";
    for (int v = 100; v < 115; ++v) expected += std::to_string(v) + "  123455\n";
    EXPECT_EQ(plot.listing, expected);
    EXPECT_EQ(plot.bars[115].colour, PLOT_RED);  // the 16th is still drawn red
    EXPECT_EQ(plot.bars[115].to.y, 0);
}

// With every count 0 the listing holds only its header. Ticks stand at x = 40 + 32i (40 to 264);
// the fourth (x 136) is longest at 224, the second and sixth reach 220, the rest 217.
TEST(HistogramPlotTest, BlueAxesWithLongerMiddleTicks) {
    std::array<std::uint32_t, 256> counts{};
    HistogramPlot plot;
    BuildHistogramPlot(counts.data(), plot);
    EXPECT_EQ(plot.axes[0].from, (PlotPoint{5, 5}));
    EXPECT_EQ(plot.axes[0].to, (PlotPoint{5, 213}));
    EXPECT_EQ(plot.axes[1].to, (PlotPoint{263, 213}));
    const int ends[HISTOGRAM_TICKS] = {217, 220, 217, 224, 217, 220, 217, 217};
    for (int i = 0; i < HISTOGRAM_TICKS; ++i) {
        EXPECT_EQ(plot.ticks[i].from, (PlotPoint{40 + 32 * i, 213}));
        EXPECT_EQ(plot.ticks[i].to, (PlotPoint{40 + 32 * i, ends[i]}));
        EXPECT_EQ(plot.ticks[i].colour, PLOT_BLUE);
    }
    EXPECT_EQ(plot.listing, "val   count\n");
}

}  // namespace
}  // namespace orvex

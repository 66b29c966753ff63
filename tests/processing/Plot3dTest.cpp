// The 3-D plot's traces: trace i shows image row 2i from (136 - i, 186 + i),
// a pixel rises pixel / 384, and rising segments are light gray.

#include <gtest/gtest.h>

#include <memory>

#include "imaging/ImageStore.h"
#include "processing/Plot3d.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// The image is zeroed before each test, so only the pixels a test sets rise above a trace's
// baseline.
class Plot3dTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        images.mainImage.fill(0);
    }
    std::uint16_t& Pixel(int x, int y) { return images.mainImage[y * IMAGE_STRIDE + x]; }

    std::unique_ptr<Plot3dTrace> trace = std::make_unique<Plot3dTrace>();
};

TEST_F(Plot3dTest, TraceShowsRowTwiceItsNumberRisingByPixelOver384) {
    Pixel(100, 12) = 65535;  // rises 170
    Pixel(200, 12) = 383;    // does not rise
    Pixel(201, 12) = 384;    // rises 1
    Pixel(300, 13) = 65535;  // odd rows are not plotted
    Plot3dTracer tracer;
    // Trace 6 shows row 12 from (136 - 6, 186 + 6) = (130, 192). Column c ends at x = 130 + c,
    // raised by pixel / 384 with integer division: 65535 / 384 = 170 gives y = 22, 383 gives 0 and
    // 384 gives 1.
    tracer.Trace(images.mainImage.data(), 6, *trace);
    EXPECT_EQ(trace->imageRow, 12);
    EXPECT_EQ(trace->start, (PlotPoint{130, 192}));
    EXPECT_EQ(trace->segments[0].to, (PlotPoint{130, 192}));
    EXPECT_EQ(trace->segments[100].to, (PlotPoint{230, 22}));
    EXPECT_EQ(trace->segments[200].to, (PlotPoint{330, 192}));
    EXPECT_EQ(trace->segments[201].to, (PlotPoint{331, 191}));
    EXPECT_EQ(trace->segments[300].to, (PlotPoint{430, 192}));
    EXPECT_EQ(trace->segments[509].to, (PlotPoint{639, 192}));
}

TEST_F(Plot3dTest, TheFrontTraceShowsRow254) {
    FillStartPattern();  // row y holds y * 225 everywhere
    Plot3dTracer tracer;
    // Only the last trace drawn stays in the trace, which is trace 127: row 254, starting at (9,
    // 313). Its first column is 254 * 225 = 57150, and 57150 / 384 = 148.
    for (int i = PLOT3D_FIRST_TRACE; i <= PLOT3D_LAST_TRACE; ++i) tracer.Trace(images.mainImage.data(), i, *trace);
    EXPECT_EQ(trace->imageRow, 254);
    EXPECT_EQ(trace->start, (PlotPoint{9, 313}));
    EXPECT_EQ(trace->segments[0].to, (PlotPoint{9, 313 - 254 * 225 / 384}));
}

TEST_F(Plot3dTest, SegmentsClimbingAboveThePreviousHeightAreLightGray) {
    // A segment is light gray only when its height is above the previous column's: 0 to 5 climbs,
    // 5 to 5 and 5 to 3 do not, 3 to 7 climbs and 7 to 6 does not. Column 0 compares with the
    // starting height 0.
    const int heights[] = {0, 5, 5, 3, 7, 6};
    const Rgb colours[] = {PLOT_GRAY, PLOT_LIGHT_GRAY, PLOT_GRAY, PLOT_GRAY, PLOT_LIGHT_GRAY, PLOT_GRAY};
    for (int c = 0; c < 6; ++c) Pixel(c, 12) = static_cast<std::uint16_t>(heights[c] * 384);
    Plot3dTracer tracer;
    tracer.Trace(images.mainImage.data(), 6, *trace);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(trace->segments[c].colour, colours[c]) << "column " << c;
}

TEST_F(Plot3dTest, PreviousHeightCarriesIntoTheNextTrace) {
    Pixel(509, 12) = 10 * 384;  // trace 6 ends 10 high
    Pixel(0, 14) = 10 * 384;    // trace 7 starts 10 high: not a climb
    Pixel(0, 16) = 10 * 384;
    Plot3dTracer tracer;
    // The tracer, not the trace, remembers the last height, so column 0 of trace 7 compares with
    // column 509 of trace 6.
    tracer.Trace(images.mainImage.data(), 6, *trace);
    tracer.Trace(images.mainImage.data(), 7, *trace);
    EXPECT_EQ(trace->segments[0].colour, PLOT_GRAY);

    Plot3dTracer fresh;  // a new picture starts from height 0
    fresh.Trace(images.mainImage.data(), 8, *trace);
    EXPECT_EQ(trace->segments[0].colour, PLOT_LIGHT_GRAY);
}

TEST_F(Plot3dTest, TracesOutsideSixTo127AreIgnored) {
    Plot3dTracer tracer;
    // -1 is no row a valid trace could show, so it reveals any write.
    trace->imageRow = -1;
    tracer.Trace(images.mainImage.data(), 5, *trace);
    tracer.Trace(images.mainImage.data(), 145, *trace);
    EXPECT_EQ(trace->imageRow, -1);
}

}  // namespace
}  // namespace orvex::testing

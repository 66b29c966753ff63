// The row profile: its command's refusals, the row picked by a click, the
// rows averaged and when the profile is drawn.

#include <gtest/gtest.h>

#include "base/Messages.h"
#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "processing/AnalysisWindows.h"
#include "processing/RowProfile.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Each test registers this fixture's window for the row profile and starts from a black image.
// plot receives what BuildRowProfile computes.
class RowProfileTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        SetRowProfileWindow(&window);
        images.mainImage.fill(0);
    }
    void TearDown() override {
        SetRowProfileWindow(nullptr);
        ProgramFixture::TearDown();
    }
    std::uint16_t& Pixel(int x, int y) { return images.mainImage[y * IMAGE_STRIDE + x]; }

    RecordingWindow window;
    RowProfilePlot plot;
};

TEST_F(RowProfileTest, OpensAtRow127WithTheUpArrowAndClosesWithTheArrow) {
    rowProfile.profileRow = 40;
    // The command always starts at row 127, whatever row was used last.
    CmdRowPlot();
    EXPECT_EQ(pointer.rowPlotMode, 1);
    EXPECT_EQ(rowProfile.profileRow, 127);
    EXPECT_EQ(ui.cursor, CursorShape::UpArrow);
    EXPECT_EQ(window.opened, 1);
    EXPECT_TRUE(ui.boxes.empty());

    FinishRowPlot();
    EXPECT_EQ(pointer.rowPlotMode, 0);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
    EXPECT_EQ(window.closed, 1);
}

TEST_F(RowProfileTest, ReopeningKeepsRowsToAverageAndStartsAtRow127) {
    CmdRowPlot();
    MoreRowsToAverage();
    MoreRowsToAverage();
    SetProfileRow(60);
    FinishRowPlot();
    CmdRowPlot();
    // Starting from 1 and stepping by 2, two presses give 5, and closing the window does not reset
    // it.
    EXPECT_EQ(rowProfile.rowsToAverage, 5);
    EXPECT_EQ(rowProfile.profileRow, 127);
    EXPECT_EQ(window.opened, 2);
}

struct Refusal {
    const char* name;
    // Each flag is written into the program state before the command runs, and a null message
    // means the refusal shows no box.
    std::int32_t mergeMode, photometryMode, plot3dOpen, rowPlotMode, vyra7, fitToWindow;
    const char* message;  // nullptr: silent
};

TEST_F(RowProfileTest, RefusesWhileAnotherModeOrWindowIsOnOrTheViewIsScaled) {
    // The mode clash is reported before the geometry. An open 3-D plot or a row plot that is
    // already running refuses silently, and the silent refusal comes before the geometry message.
    const Refusal cases[] = {
        {"merging", 1, 0, 0, 0, 0, 0, "Sorry, you cannot run Photometry, Row Plot and Merging at the same time"},
        {"photometry", 0, 1, 0, 0, 0, 0, "Sorry, you cannot run Photometry, Row Plot and Merging at the same time"},
        {"photometry in Vyra7", 0, 1, 0, 0, 1, 0,
         "Sorry, you cannot run Photometry, Row Plot and Merging at the same time"},
        {"3-D plot open", 0, 0, 1, 0, 0, 0, nullptr},
        {"3-D plot open in Vyra7", 0, 0, 1, 0, 1, 0, nullptr},
        {"already open", 0, 0, 0, 1, 0, 0, nullptr},
        {"Vyra7 geometry", 0, 0, 0, 0, 1, 0, "Sorry, Rowplot is only available in Standard Geometry"},
        {"fit to window", 0, 0, 0, 0, 0, 1, "Sorry, Rowplot is only available in Standard Geometry"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        // Fresh counters for each case, since the loop runs in one test.
        window = RecordingWindow{};
        pointer.mergeMode = c.mergeMode;
        pointer.photometryMode = c.photometryMode;
        analysisWindows.plot3dWindowOpen = c.plot3dOpen;
        pointer.rowPlotMode = c.rowPlotMode;
        display.vyra7Geometry = c.vyra7;
        display.fitToWindow = c.fitToWindow;
        // 40 is not 127, so a start that slipped through would show as a reset row.
        rowProfile.profileRow = 40;
        CmdRowPlot();
        EXPECT_EQ(window.opened, 0);
        EXPECT_EQ(pointer.rowPlotMode, c.rowPlotMode);
        EXPECT_EQ(rowProfile.profileRow, 40);
        EXPECT_EQ(ui.cursor, CursorShape::Arrow);
        if (c.message) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, c.message);
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
    }
}

TEST_F(RowProfileTest, AClickPicksTheRowAndRedrawsTheWindow) {
    CmdRowPlot();
    SetProfileRow(200);
    EXPECT_EQ(rowProfile.profileRow, 200);
    EXPECT_EQ(window.refreshed, 1);
}

TEST_F(RowProfileTest, ArrowsStepByTwoBetweenOneAnd51) {
    FewerRowsToAverage();
    EXPECT_EQ(rowProfile.rowsToAverage, 1);
    for (int i = 0; i < 30; ++i) MoreRowsToAverage();
    EXPECT_EQ(rowProfile.rowsToAverage, 51);
    FewerRowsToAverage();
    EXPECT_EQ(rowProfile.rowsToAverage, 49);
    // 1 press at the floor, 30 presses up and 1 down make 32; presses that hit the limits of 1 and
    // 51 still refresh the edit.
    EXPECT_EQ(window.refreshed, 32);  // the edit shows every press
}

TEST_F(RowProfileTest, SingleRowRisesByPixelOver384) {
    Pixel(50, 100) = 65535;
    Pixel(60, 100) = 383;
    Pixel(61, 100) = 384;
    Pixel(50, 101) = 65535;  // another row
    rowProfile.profileRow = 100;
    ASSERT_TRUE(BuildRowProfile(images.mainImage.data(), plot));
    // The frame runs from (2, 2) to (520, 200) with the baseline at y = 198. Point i is at x = 5 +
    // i and rises pixel / 384: 65535 gives 198 - 170 = 28 and 384 gives 197. There are 512 points,
    // 0 to 511.
    EXPECT_EQ(plot.start, (PlotPoint{4, 198}));
    EXPECT_EQ(plot.frameTopLeft, (PlotPoint{2, 2}));
    EXPECT_EQ(plot.frameBottomRight, (PlotPoint{520, 200}));
    EXPECT_EQ(plot.points[0], (PlotPoint{5, 198}));
    EXPECT_EQ(plot.points[50], (PlotPoint{55, 28}));
    EXPECT_EQ(plot.points[60], (PlotPoint{65, 198}));
    EXPECT_EQ(plot.points[61], (PlotPoint{66, 197}));
    EXPECT_EQ(plot.points[511], (PlotPoint{516, 198}));
}

TEST_F(RowProfileTest, AverageSumsEachRowsQuotient) {
    // Each row is divided by 384 before the rows are added, so three 383 pixels contribute 0.
    for (int y = 99; y <= 101; ++y) Pixel(10, y) = 383;  // 0 + 0 + 0, not 1149 / 384
    Pixel(20, 99) = 65535;
    Pixel(20, 100) = 3 * 384;
    Pixel(20, 98) = 65535;  // outside the three rows
    rowProfile.profileRow = 100;
    rowProfile.rowsToAverage = 3;
    ASSERT_TRUE(BuildRowProfile(images.mainImage.data(), plot));
    EXPECT_EQ(plot.points[10].y, 198);
    // Column 20 adds 170 from row 99, 3 from row 100 and 0 from row 101, giving 173 / 3 = 57 with
    // integer division.
    EXPECT_EQ(plot.points[20].y, 198 - (170 + 3) / 3);
}

// With n rows the profile needs rows row - n / 2 to row + n / 2 to lie within 1 to 289. For 5 rows
// at 2 it would need row 0, so it is not drawn, while 51 rows at 26 span exactly 1 to 51.
TEST_F(RowProfileTest, DrawnOnlyWhileAllAveragedRowsAreInsideTheImage) {
    const struct {
        int rows, row;
        bool drawn;
    } cases[] = {
        {5, 2, false}, {5, 3, true}, {5, 287, true}, {5, 288, false},
        {1, 0, false}, {1, 1, true}, {1, 289, true}, {1, 290, false}, {1, -5, false},
        {51, 25, false}, {51, 26, true}, {51, 264, true}, {51, 265, false},
    };
    for (const auto& c : cases) {
        rowProfile.rowsToAverage = c.rows;
        // The marker shows whether BuildRowProfile wrote any points when it returned false.
        plot.points[0] = {-1, -1};
        CmdRowPlot();
        SetProfileRow(c.row);
        // The row is stored even when it cannot be drawn.
        EXPECT_EQ(rowProfile.profileRow, c.row);
        EXPECT_EQ(ProfileInsideImage(), c.drawn) << c.rows << " rows at " << c.row;
        EXPECT_EQ(BuildRowProfile(images.mainImage.data(), plot), c.drawn) << c.rows << " rows at " << c.row;
        EXPECT_EQ(plot.points[0] == (PlotPoint{-1, -1}), !c.drawn);
        // Closing each time lets the next case's command start without being refused as already
        // open.
        FinishRowPlot();
    }
}

}  // namespace
}  // namespace orvex::testing

// The histogram and 3-D plot windows open once each and close by their own
// button; the 3-D plot and the row profile exclude each other.

#include <gtest/gtest.h>

#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "processing/AnalysisWindows.h"
#include "processing/RowProfile.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Installs three recording windows as the histogram, 3-D plot and row-profile windows for each
// test. TearDown removes them before the members are destroyed, so no later test sees the stale
// pointers.
class AnalysisWindowsTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        SetHistogramWindow(&histogram);
        SetPlot3dWindow(&plot3d);
        SetRowProfileWindow(&rowWindow);
    }
    void TearDown() override {
        SetHistogramWindow(nullptr);
        SetPlot3dWindow(nullptr);
        SetRowProfileWindow(nullptr);
        ProgramFixture::TearDown();
    }

    RecordingWindow histogram;
    RecordingWindow plot3d;
    RecordingWindow rowWindow;
};

// A second command while the histogram is open neither opens another window nor shows a message
// box. Once closed, the window can be opened again, making the count 2.
TEST_F(AnalysisWindowsTest, ASecondHistogramCommandDoesNothingUntilClosed) {
    CmdHistogram();
    CmdHistogram();
    EXPECT_EQ(histogram.opened, 1);
    EXPECT_EQ(analysisWindows.histogramWindowOpen, 1);
    CloseHistogram();
    EXPECT_EQ(analysisWindows.histogramWindowOpen, 0);
    EXPECT_EQ(histogram.closed, 1);
    CmdHistogram();
    EXPECT_EQ(histogram.opened, 2);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(AnalysisWindowsTest, ASecondPlot3dCommandDoesNothingUntilFinished) {
    CmdIntensityPlot3d();
    CmdIntensityPlot3d();
    EXPECT_EQ(plot3d.opened, 1);
    EXPECT_EQ(analysisWindows.plot3dWindowOpen, 1);
    FinishPlot3d();
    EXPECT_EQ(analysisWindows.plot3dWindowOpen, 0);
    EXPECT_EQ(plot3d.closed, 1);
}

// While the row plot is active, the 3-D command does nothing, and its open flag stays 0. While the
// 3-D plot is open, the row plot command neither reopens its window nor sets rowPlotMode. Neither
// case shows a box.
TEST_F(AnalysisWindowsTest, Plot3dAndRowProfileExcludeEachOtherSilently) {
    CmdRowPlot();
    CmdIntensityPlot3d();
    EXPECT_EQ(plot3d.opened, 0);
    EXPECT_EQ(analysisWindows.plot3dWindowOpen, 0);
    FinishRowPlot();

    CmdIntensityPlot3d();
    CmdRowPlot();
    EXPECT_EQ(rowWindow.opened, 1);  // only the first opening
    EXPECT_EQ(pointer.rowPlotMode, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

// The histogram opens alongside the 3-D plot and later alongside the row plot. rowPlotMode is 1
// because the row plot was started only after the 3-D plot finished.
TEST_F(AnalysisWindowsTest, HistogramOpensBesideEitherPlot) {
    CmdIntensityPlot3d();
    CmdHistogram();
    FinishPlot3d();
    CmdRowPlot();
    CloseHistogram();
    CmdHistogram();
    EXPECT_EQ(histogram.opened, 2);
    EXPECT_EQ(pointer.rowPlotMode, 1);
}

// With no windows installed, the commands still set their open flags and SetProfileRow still
// stores the row, so program state does not depend on the windows being present.
TEST_F(AnalysisWindowsTest, WithoutWindowsTheCommandsKeepOnlyTheFlags) {
    SetHistogramWindow(nullptr);
    SetPlot3dWindow(nullptr);
    SetRowProfileWindow(nullptr);
    CmdHistogram();
    CmdIntensityPlot3d();
    SetProfileRow(10);
    EXPECT_EQ(analysisWindows.histogramWindowOpen, 1);
    EXPECT_EQ(analysisWindows.plot3dWindowOpen, 1);
    EXPECT_EQ(rowProfile.profileRow, 10);
}

}  // namespace
}  // namespace orvex::testing

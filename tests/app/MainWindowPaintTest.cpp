// What a paint of the main window changes in the program's state: the
// pending redisplay, the background colour handed over once, the pointer
// shape, the picked guide star's cross, the background level and the
// histogram's counts.

#include "app/MainWindowPaint.h"

#include <functional>
#include <vector>

#include "base/PointerModes.h"
#include "guiding/GuidingState.h"
#include "base/ModelessWindow.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "processing/AnalysisWindows.h"
#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Adds nothing to the fixture; each test starts from ProgramFixture's reset state.
class MainWindowPaintTest : public ProgramFixture {};

// A paint with nothing pending loads no bitmap. With redisplayPending set, one paint clears the
// flag and loads one bitmap, and the next paint loads none.
TEST_F(MainWindowPaintTest, APendingRedisplayRunsOnce) {
    PrepareMainWindowPaint();
    EXPECT_TRUE(ui.loadedBitmaps.empty());

    display.redisplayPending = 1;
    PrepareMainWindowPaint();
    EXPECT_EQ(display.redisplayPending, 0);
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
    PrepareMainWindowPaint();
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
}

// newBackground stays empty until backgroundChanged is set. The next paint then returns
// settings.backgroundColour and clears the flag, so a further paint hands nothing over.
TEST_F(MainWindowPaintTest, AChangedBackgroundIsHandedOverOnce) {
    EXPECT_FALSE(PrepareMainWindowPaint().newBackground);

    settings.backgroundColour = {120, 40, 40};
    display.backgroundChanged = true;
    EXPECT_EQ(PrepareMainWindowPaint().newBackground, (Rgb{120, 40, 40}));
    EXPECT_FALSE(display.backgroundChanged);
    EXPECT_FALSE(PrepareMainWindowPaint().newBackground);
}

// Each mode is set alone after ResetPointerModes, so the test shows that any one of the five keeps
// the arrow off.
TEST_F(MainWindowPaintTest, ThePointerIsTheArrowAgainOnlyWithoutAMode) {
    const std::vector<std::function<void()>> modes = {
        [] { pointer.rowPlotMode = 1; },       [] { pointer.mergeMode = 1; },
        [] { pointer.photometryMode = 1; },    [] { pointer.pickGuideStarMode = 1; },
        [] { pointer.focusCentrePending = 1; },
    };
    EXPECT_TRUE(PrepareMainWindowPaint().arrowPointer);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        ResetPointerModes();
        modes[i]();
        EXPECT_FALSE(PrepareMainWindowPaint().arrowPointer) << i;
    }
}

// The cross appears only with a star picked and pick mode on. Then centreOnClick becomes 1 and
// starBoxRadius takes the mask radius of 13; otherwise they are 0 and 8.
TEST_F(MainWindowPaintTest, APickedStarShowsItsCrossAndCentresTheNextClick) {
    settings.guideStarMaskRadius = 13;
    struct Case {
        bool picked;
        bool mode;
        bool cross;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        // Labels the case by its two flags, for example "10" for picked without the mode.
        SCOPED_TRACE(std::to_string(c.picked) + std::to_string(c.mode));
        ResetPointerModes();
        pickedStar.starPicked = c.picked;
        pointer.pickGuideStarMode = c.mode;
        pickedStar.pickedStarX = 120;
        pickedStar.pickedStarY = 45;
        const MainWindowPaint paint = PrepareMainWindowPaint();
        EXPECT_EQ(paint.guideStarCross, c.cross);
        if (c.cross) {
            EXPECT_EQ(paint.crossX, 120);
            EXPECT_EQ(paint.crossY, 45);
        }
        EXPECT_EQ(pointer.centreOnClick, c.cross ? 1 : 0);
        EXPECT_EQ(pointer.starBoxRadius, c.cross ? 13 : 8);
    }
}

// A flat image of 0x4A00 gives a background level of 0x4A, the upper byte of the pixel value. The
// histogram window is refreshed only after CmdHistogram has opened it.
TEST_F(MainWindowPaintTest, BackgroundLevelAndHistogramAreTakenAgain) {
    RecordingWindow histogram;
    SetHistogramWindow(&histogram);
    images.mainImage.fill(0x4A00);
    PrepareMainWindowPaint();
    EXPECT_EQ(images.backgroundLevel, 0x4A);
    EXPECT_EQ(histogram.refreshed, 0);  // not open

    CmdHistogram();
    PrepareMainWindowPaint();
    EXPECT_EQ(histogram.refreshed, 1);
    // Unregisters the local window before it goes out of scope, so no later paint refreshes an
    // object that no longer exists.
    SetHistogramWindow(nullptr);
}

}  // namespace
}  // namespace orvex::testing

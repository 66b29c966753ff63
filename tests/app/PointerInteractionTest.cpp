// Clicks on the main window: margins, the focus-frame centre, the guide-star
// pick with its centring, and which mode a click goes to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/Messages.h"
#include "app/PointerInteraction.h"
#include "base/PointerModes.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "processing/Merge.h"
#include "processing/Photometry.h"
#include "processing/RowProfile.h"
#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"
#include "guiding/GuidingState.h"
#include "camera/ReadoutState.h"

namespace orvex::testing {
namespace {

class PointerInteractionTest : public ProgramFixture {
protected:
    // A flat sky of 1000 with one round star centred on (cx, cy).
    static void PaintStar(int cx, int cy) {
        // Peaks at 21000 on the centre and falls off as exp(-d²/3) over an 11 by 11 box. Rows lie
        // IMAGE_STRIDE pixels apart, so a centre needs at least 5 pixels to each edge.
        std::fill(images.mainImage.begin(), images.mainImage.end(), 1000);
        for (int y = cy - 5; y <= cy + 5; ++y)
            for (int x = cx - 5; x <= cx + 5; ++x) {
                const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                images.mainImage[y * IMAGE_STRIDE + x] = static_cast<std::uint16_t>(1000 + 20000 * std::exp(-d2 / 3.0));
            }
    }
    // Returns "" when no box was shown, so tests can compare texts without checking the count
    // first.
    std::string LastBox() const { return ui.boxes.empty() ? "" : ui.boxes.back().text; }
};

// A click without a mode does nothing. With pick mode on, an active guiding frame blocks the click
// too: no box and no UI event.
TEST_F(PointerInteractionTest, ClickWithoutAModeOrWhileGuidingDoesNothing) {
    LeftButtonUp(100, 100);
    pointer.pickGuideStarMode = 1;
    guidingLoop.guidingFrameActive = 1;
    LeftButtonUp(100, 100);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.events.empty());
}

// A mask radius of 8 gives a margin of 11. Clicks with x from 11 to 500 and y from 11 to 278 are
// taken; 10 and 501 across, or 10 and 279 down, are refused with the position in the text.
TEST_F(PointerInteractionTest, PickMarginIsTheMaskRadiusPlusThree) {
    PaintStar(200, 150);
    settings.guideStarMaskRadius = 8;
    CmdPickGuideStar();
    ASSERT_EQ(pointer.starBoxRadius, 8);

    LeftButtonUp(10, 150);
    EXPECT_EQ(LastBox(), "Sorry, outside Image area - try again\n\nx position =    10\ny position =   150");
    EXPECT_EQ(pickedStar.starPicked, 0);

    struct Case { int x, y; bool inside; };
    for (const Case c : {Case{11, 150, true}, Case{500, 150, true}, Case{501, 150, false}, Case{200, 10, false},
                         Case{200, 11, true}, Case{200, 278, true}, Case{200, 279, false}}) {
        ui.boxes.clear();
        LeftButtonUp(c.x, c.y);
        // Every click shows a box, whether the position of the pick or the refusal, so the test
        // can check the first one either way.
        ASSERT_FALSE(ui.boxes.empty()) << c.x << "," << c.y;
        EXPECT_EQ(ui.boxes.front().text.rfind("Sorry, outside Image area", 0) == 0, !c.inside) << c.x << "," << c.y;
    }
}

// A click at (203, 148) on a star at (200, 150) settles on the star after three centring passes.
// The pointer moves once by (-3, 2), the offset from click to star, the scroller is adjusted once,
// and centreOnClick ends at 0.
TEST_F(PointerInteractionTest, PickCentresThreeTimesAndMovesThePointerOntoTheStar) {
    PaintStar(200, 150);
    CmdPickGuideStar();
    ui.events.clear();
    LeftButtonUp(203, 148);

    EXPECT_EQ(pickedStar.starPicked, 1);
    EXPECT_EQ(pickedStar.pickedStarX, 200);
    EXPECT_EQ(pickedStar.pickedStarY, 150);
    EXPECT_EQ(pointer.centreOnClick, 0);
    EXPECT_EQ(LastBox(), "x position =   200\ny position =   150");
    // The first pass moves the pointer onto the star, the next two stay.
    EXPECT_EQ(std::count(ui.events.begin(), ui.events.end(), "move pointer -3 2"), 1);
    EXPECT_EQ(ui.scrollerAdjustments, 1);
}

// On flat sky centring finds nothing. The first of the two boxes says so, and no star is marked
// picked.
TEST_F(PointerInteractionTest, PickOnEmptySkyReportsAndLeavesTheStarUnpicked) {
    std::fill(images.mainImage.begin(), images.mainImage.end(), 1000);
    CmdPickGuideStar();
    LeftButtonUp(200, 150);
    EXPECT_EQ(pickedStar.starPicked, 0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Sorry, Nothing found to centre on");
}

// In Vyra7 geometry the command warns but still turns pick mode and centring on. A second call in
// standard geometry turns pick mode off, shows no box and leaves centreOnClick at 0.
TEST_F(PointerInteractionTest, PickGuideStarTogglesAndWarnsOutsideStandardDisplay) {
    display.vyra7Geometry = 1;
    CmdPickGuideStar();
    EXPECT_EQ(LastBox(), MessageText(MessageCode::SelectStarGeometry));
    EXPECT_EQ(pointer.pickGuideStarMode, 1);
    EXPECT_EQ(pointer.centreOnClick, 1);

    display.vyra7Geometry = 0;
    pointer.centreOnClick = 0;
    ui.boxes.clear();
    CmdPickGuideStar();
    EXPECT_EQ(pointer.pickGuideStarMode, 0);
    EXPECT_EQ(pointer.centreOnClick, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PointerInteractionTest, FocusCentreCornerIsClampedAndNeverRefused) {
    struct Case { int x, y, vyra7, left, top; };
    // Each row gives the click, the geometry and the frame's expected corner. In Vyra7 geometry
    // the row is scaled by 290/373 first, as the first row's note works out. A click off the image
    // still sets a corner rather than being refused.
    const Case cases[] = {
        {20, 300, 1, 3, 160},     // row 300 * 290 / 373 = 233
        {248, 129, 0, 184, 65},
        {66, 64, 0, 3, 1},
        {67, 65, 0, 3, 1},
        {431, 225, 0, 367, 161},
        {432, 226, 0, 376, 160},
        {600, 400, 0, 376, 160},  // outside the image: clamped, not refused
    };
    for (const Case& c : cases) {
        display.vyra7Geometry = c.vyra7;
        ui.boxes.clear();
        CmdFocusFrameCentre();
        LeftButtonUp(c.x, c.y);
        EXPECT_EQ(readout.guidingFrameLeft, c.left) << c.x << "," << c.y;
        EXPECT_EQ(readout.guidingFrameTop, c.top) << c.x << "," << c.y;
        EXPECT_EQ(pointer.focusCentrePending, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The box reports the frame's centre, which is the corner plus 64 on each axis.
        EXPECT_EQ(ui.boxes[0].text, PositionText(c.left + 64, c.top + 64));
    }
    // The default corner of (184, 65) matches a click at (248, 129) in standard geometry.
    CmdDefaultFocusFrameCentre();
    EXPECT_EQ(readout.guidingFrameLeft, 184);
    EXPECT_EQ(readout.guidingFrameTop, 65);
}

// focusCentrePending is off after one click, so the second click shows nothing and the left edge
// stays at 236, that is 300 minus 64.
TEST_F(PointerInteractionTest, FocusCentreLastsOneClick) {
    CmdFocusFrameCentre();
    LeftButtonUp(300, 200);
    ui.boxes.clear();
    LeftButtonUp(100, 100);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(readout.guidingFrameLeft, 236);
}

// Row plot comes first, then merge (centred only with its own box, never
// marking a guide star), then photometry.
TEST_F(PointerInteractionTest, AClickGoesToTheFirstActiveMode) {
    // Row plot takes the first click and the merge base stays at 0. With markingBase the raw click
    // is stored. With centreOnStar it is moved onto (200, 150) and no guide star is picked. Once
    // photometry is on, it takes the click ahead of merge.
    PaintStar(200, 150);
    pointer.starBoxRadius = 8;
    pointer.rowPlotMode = 1;
    pointer.mergeMode = 1;
    LeftButtonUp(203, 148);
    EXPECT_EQ(rowProfile.profileRow, 148);
    EXPECT_EQ(merge.basePoint.x, 0);

    pointer.rowPlotMode = 0;
    merge.markingBase = 1;
    LeftButtonUp(203, 148);
    EXPECT_EQ(merge.basePoint.x, 203);
    EXPECT_EQ(merge.basePoint.y, 148);

    merge.centreOnStar = 1;
    LeftButtonUp(203, 148);
    EXPECT_EQ(merge.basePoint.x, 200);
    EXPECT_EQ(merge.basePoint.y, 150);
    EXPECT_EQ(pickedStar.starPicked, 0);

    pointer.photometryMode = 1;  // merge gives way to photometry
    photometry.photometryPick = 'o';
    LeftButtonUp(203, 148);
    EXPECT_EQ(photometry.objectX, 203);
    EXPECT_EQ(photometry.objectY, 148);
    // The object sum is taken at the raw click with the box radius of 8; photometry does not
    // centre a left click here, and it shows no box.
    EXPECT_EQ(photometry.objectSum, MaskSum(images.mainImage.data(), 203, 148, 8));
    EXPECT_TRUE(ui.boxes.empty());
}

// A right click at (202, 151) with pick 'c' is centred onto the star at (200, 150). The comparison
// sum is taken there with radius 4, and centreOnClick stays 0.
TEST_F(PointerInteractionTest, PhotometryRightClickRecordsTheStarCentre) {
    PaintStar(200, 150);
    pointer.photometryMode = 1;
    pointer.starBoxRadius = 4;
    photometry.photometryPick = 'c';
    RightButtonUp(202, 151);
    EXPECT_EQ(photometry.comparisonX, 200);
    EXPECT_EQ(photometry.comparisonY, 150);
    EXPECT_EQ(pointer.centreOnClick, 0);
    EXPECT_EQ(photometry.comparisonSum, MaskSum(images.mainImage.data(), 200, 150, 4));
}

// A pixel value is read at x 2, but not at x 1 or 511, nor at y 1 or 289. For those moves cursorX
// keeps the 2 from the last move inside.
TEST_F(PointerInteractionTest, PointerValueOnlyInsideTheInnerImage) {
    images.mainImage[100 * IMAGE_STRIDE + 2] = 4321;
    pointer.photometryMode = 1;
    PointerMove(2, 100);
    EXPECT_EQ(photometry.cursorValue, 4321);
    for (const auto& [x, y] : {std::pair{1, 100}, std::pair{511, 100}, std::pair{50, 1}, std::pair{50, 289}}) {
        PointerMove(x, y);
        EXPECT_EQ(photometry.cursorX, 2) << x << "," << y;
    }
}

// A right click and a move outside photometry mode, here with only row plot on, show no box.
TEST_F(PointerInteractionTest, ButtonUpAndMovesOutsidePhotometryAreIgnored) {
    pointer.rowPlotMode = 1;
    RightButtonUp(100, 100);
    PointerMove(100, 100);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing

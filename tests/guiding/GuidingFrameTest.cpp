#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/PointerModes.h"
#include "guiding/GuidingFrame.h"
#include "guiding/StarPositions.h"
#include "GuidingFixture.h"
#include "imaging/DisplayState.h"
#include "guiding/GuidingState.h"
#include "camera/ReadoutState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using GuidingFrameTest = testing::GuidingFixture;
using ::testing::ElementsAre;

TEST_F(GuidingFrameTest, WindowFollowsThePickedStarAndStopsAtTheEdges) {
    struct Case { std::int32_t pickedX, pickedY; std::int32_t left, top, starX, starY; };
    const Case cases[] = {
        {250, 150, 182, 92, 66, 64},     // inside: edges 186, 86 nudged; 182 mod 3 = 2
        {500, 280, 378, 162, 118, 118},  // near the right and bottom edges
        {509, 289, 378, 162, 127, 127},  // last column and row
        {64, 64, 0, 6, 64, 64},          // at the half-size: window at the corner
        {65, 65, 1, 7, 65, 64},          // just inside: a left edge of 1 stays
        {68, 226, 0, 162, 64, 64},       // left edge 4 moves to 0; row 226 is at the bottom
        {445, 225, 377, 161, 66, 64},    // last centred column and row
        {446, 0, 378, 6, 64, 0},         // first column at the right edge; top row
        {300, 219, 232, 161, 65, 64},    // top edge 155 still moves down
        {300, 220, 232, 156, 65, 64},    // top edge 156 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "picked " << c.pickedX << "," << c.pickedY);
        pickedStar.pickedStarX = c.pickedX;
        pickedStar.pickedStarY = c.pickedY;
        display.guideFrameDisplay = 0;

        PlaceGuidingFrame();
        EXPECT_EQ(readout.guidingFrameLeft, c.left);
        EXPECT_EQ(readout.guidingFrameTop, c.top);
        EXPECT_EQ(stars.starX, c.starX);
        EXPECT_EQ(stars.starY, c.starY);
        EXPECT_EQ(display.guideFrameDisplay, 1);
        // The window always lies inside the 510 x 290 image.
        EXPECT_GE(readout.guidingFrameLeft, 0);
        EXPECT_LE(readout.guidingFrameLeft + 128, 510);
        EXPECT_LE(readout.guidingFrameTop + 128, 290);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(GuidingFrameTest, KeepsThePreviousStarPosition) {
    stars.starX = 321;
    stars.starY = 123;
    pickedStar.pickedStarX = 250;
    pickedStar.pickedStarY = 150;

    PlaceGuidingFrame();
    EXPECT_EQ(stars.previousStarX, 321);
    EXPECT_EQ(stars.previousStarY, 123);
}

TEST_F(GuidingFrameTest, DebugModeReportsThePlacement) {
    settings.debugMode = true;
    pickedStar.pickedStarX = 250;
    pickedStar.pickedStarY = 150;

    PlaceGuidingFrame();
    EXPECT_THAT(Boxes(), ElementsAre("ORVEX_K7|xcent=   66, ycent =    64, focus_x =   182, focus_y =    92,  "
                                     "xoffset =     2, yoffset =     0"));
}

}  // namespace
}  // namespace orvex

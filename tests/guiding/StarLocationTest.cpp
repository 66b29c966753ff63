#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "base/PointerModes.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "GuidingFixture.h"
#include "imaging/DisplayState.h"
#include "guiding/GuidingState.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using StarLocationTest = testing::GuidingFixture;
using ::testing::ElementsAre;

const std::string OUTSIDE = "ORVEX_K7  - Find Centre|Find centre failed - outside image area";
const std::string NOTHING = "ORVEX_K7  - Find Centre|Sorry, Nothing found to centre on";

constexpr int R = 8;  // the default guideStarMaskRadius

// Results a failed call must leave alone.
void MarkResults() {
    stars.starX = -7;
    stars.starY = -8;
    stars.starXTenths = 5;
    stars.starYTenths = 6;
}
void ExpectResultsUnchanged() {
    EXPECT_EQ(stars.starX, -7);
    EXPECT_EQ(stars.starY, -8);
    EXPECT_EQ(stars.starXTenths, 5);
    EXPECT_EQ(stars.starYTenths, 6);
}

TEST_F(StarLocationTest, BoxMustLieInsideTheFrameUpToItsLastColumnAndRow) {
    // A bright pixel sits at each box centre; rounded results land on it.
    struct Case { const char* what; bool guidingFrame; std::int32_t x, y, r; int result; };
    const Case cases[] = {
        {"right edge on column 511", false, 503, 145, R, 0},
        {"one column further", false, 504, 145, R, 1},
        {"left edge on column 0", false, 8, 145, R, 0},
        {"left edge at -1", false, 7, 145, R, 1},
        {"bottom edge on row 289", false, 250, 281, R, 0},
        {"bottom edge at 290", false, 250, 282, R, 1},
        {"top edge at -1", false, 250, 7, R, 1},
        {"largest box, 289 a side", false, 250, 145, 144, 0},
        {"box as tall as the frame is too tall", false, 250, 145, 145, 1},
        {"negative radius", false, 250, 145, -1, 1},
        {"far-off column", false, INT_MAX, 145, R, 1},
        {"far-off row", false, 250, INT_MIN, R, 1},
        {"guiding frame: right edge on column 127", true, 119, 64, R, 0},
        {"guiding frame: column 128", true, 120, 64, R, 1},
        {"guiding frame: bottom edge on row 127", true, 64, 119, R, 0},
        {"guiding frame: row 128", true, 64, 120, R, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        display.guideFrameDisplay = c.guidingFrame ? 1 : 0;
        const int pitch = c.guidingFrame ? 128 : IMAGE_STRIDE;
        Flat(images.mainImage.data(), IMAGE_WORDS, 2000);
        if (c.result == 0) Put(images.mainImage.data(), pitch, c.x, c.y, 40000);
        MarkResults();

        EXPECT_EQ(LocateStar(c.x, c.y, images.mainImage.data(), c.r), c.result);
        if (c.result == 0) {
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_EQ(stars.starX, c.x);
            EXPECT_EQ(stars.starY, c.y);
        } else {
            EXPECT_THAT(Boxes(), ElementsAre(OUTSIDE));
            ExpectResultsUnchanged();
        }
    }
}

TEST_F(StarLocationTest, NothingAboveTheBackgroundFailsAndSaysSoUnlessSelfGuiding) {
    // Background 2000 is mode bin 125, so B = trunc(125 * 16.32) = 2040.
    // From mode bin 4015 up B is 65535 and no pixel can stand above it.
    struct Case { const char* what; std::uint16_t level, centre; int selfGuiding; int result; bool box; };
    const Case cases[] = {
        {"flat box", 2000, 2000, 0, 1, true},
        {"flat box while self-guiding", 2000, 2000, 1, 1, false},
        {"peak equal to the background", 2000, 2040, 0, 1, true},
        {"peak one above the background", 2000, 2041, 0, 0, false},
        {"mode bin 4015", 64240, 65535, 0, 1, true},
        {"mode bin 4015 while self-guiding", 64240, 65535, 1, 1, false},
        {"mode bin 4014", 64239, 65535, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        guidingLoop.selfGuidingActive = c.selfGuiding;
        Flat(images.mainImage.data(), IMAGE_WORDS, c.level);
        Put(images.mainImage.data(), IMAGE_STRIDE, 250, 145, c.centre);
        MarkResults();

        EXPECT_EQ(LocateStar(250, 145, images.mainImage.data(), R), c.result);
        if (c.box) {
            EXPECT_THAT(Boxes(), ElementsAre(NOTHING));
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
        if (c.result == 1) ExpectResultsUnchanged();
    }
}

TEST_F(StarLocationTest, OnEqualCountsTheLowerHistogramBinIsTheBackground) {
    // 144 pixels of 2000 (the upper half of the box) and 144 of 3000 (the
    // lower half) around a 40000 centre. The background comes from bin 125
    // (2040), so the 3000s count too and pull the centroid down to row 10.4;
    // with bin 187 (3051) only the centre would count.
    const int left = 250 - R, top = 145 - R;
    Flat(images.mainImage.data(), IMAGE_WORDS, 2000);
    for (int j = 0; j <= 2 * R; ++j)
        for (int c = 0; c <= 2 * R; ++c)
            if (j > R || (j == R && c > R)) Put(images.mainImage.data(), IMAGE_STRIDE, left + c, top + j, 3000);
    Put(images.mainImage.data(), IMAGE_STRIDE, 250, 145, 40000);

    ASSERT_EQ(LocateStar(250, 145, images.mainImage.data(), R), 0);
    EXPECT_EQ(stars.starX, 250);
    EXPECT_EQ(stars.starY, top + 10);
}

TEST_F(StarLocationTest, SinglePixelIsPulledTowardTheBoxCornerBecauseTheSumsStartAtOne) {
    // One pixel of 40000 on 2000: its weight is w = 37829 (37960 above the
    // background, less the box mean 131), so cx = (1 + w * c) / (1 + w):
    // exact for c = 1, a hair below c beyond it, a hair above 0 at c = 0.
    // Tenths truncate, so a pixel at c > 1 reads as c - 0.1.
    struct Case { int c, j; int selfGuiding; std::int32_t x, y, xTenths, yTenths; };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0},    {1, 1, 1, 1, 1, 0, 0},
        {3, 12, 1, 2, 11, 9, 9}, {3, 12, 0, 3, 12, 0, 0},  {16, 8, 1, 15, 7, 9, 9},
        {16, 8, 0, 16, 8, 0, 0},
    };
    const int left = 250 - R, top = 145 - R;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "box position " << c.c << "," << c.j << " self-guiding " << c.selfGuiding);
        guidingLoop.selfGuidingActive = c.selfGuiding;
        Flat(images.mainImage.data(), IMAGE_WORDS, 2000);
        Put(images.mainImage.data(), IMAGE_STRIDE, left + c.c, top + c.j, 40000);

        ASSERT_EQ(LocateStar(250, 145, images.mainImage.data(), R), 0);
        EXPECT_EQ(stars.starX, left + c.x);
        EXPECT_EQ(stars.starY, top + c.y);
        EXPECT_EQ(stars.starXTenths, c.xTenths);
        EXPECT_EQ(stars.starYTenths, c.yTenths);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StarLocationTest, FaintPixelIsStretchedToFullScale) {
    // A pixel just 2 above a black box is scaled by 65535 / 2 and outweighs
    // the 1 the sums start from; unscaled it would read (2.3, 8.3), not (3, 12).
    const int left = 250 - R, top = 145 - R;
    Flat(images.mainImage.data(), IMAGE_WORDS, 0);
    Put(images.mainImage.data(), IMAGE_STRIDE, left + 3, top + 12, 2);

    ASSERT_EQ(LocateStar(250, 145, images.mainImage.data(), R), 0);
    EXPECT_EQ(stars.starX, left + 3);
    EXPECT_EQ(stars.starY, top + 12);
}

TEST_F(StarLocationTest, TenthsOnlyWhileGuidingAndNotIgnoringDrift) {
    // Two pixels on row 8 of the box, 12000 at column 5 and 28000 at column
    // 6, on black: the scale is 2 and the centroid (5.701, 7.99998) in box
    // coordinates. The box is centred on (64, 64), which suits both the
    // full image and the 128-wide guiding frame.
    struct Case { const char* what; int selfGuiding, guidingFrameActive, guideFrameDisplay, ignoreDrift; bool tenths; };
    const Case cases[] = {
        {"idle", 0, 0, 0, 0, false},
        {"self-guiding", 1, 0, 0, 0, true},
        {"guiding frame active", 0, 1, 0, 0, true},
        {"both", 1, 1, 0, 0, true},
        {"guiding frame only shown", 0, 0, 1, 0, false},
        {"self-guiding, drift ignored", 1, 0, 0, 1, false},
        {"guiding frame active, drift ignored", 0, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guidingLoop.selfGuidingActive = c.selfGuiding;
        guidingLoop.guidingFrameActive = c.guidingFrameActive;
        display.guideFrameDisplay = c.guideFrameDisplay;
        settings.ignoreDrift = c.ignoreDrift != 0;
        const int pitch = (c.guidingFrameActive || c.guideFrameDisplay) ? 128 : IMAGE_STRIDE;
        Flat(images.mainImage.data(), IMAGE_WORDS, 0);
        Put(images.mainImage.data(), pitch, 56 + 5, 56 + 8, 12000);
        Put(images.mainImage.data(), pitch, 56 + 6, 56 + 8, 28000);

        ASSERT_EQ(LocateStar(64, 64, images.mainImage.data(), R), 0);
        if (c.tenths) {
            EXPECT_EQ(stars.starX, 61);
            EXPECT_EQ(stars.starXTenths, 7);
            EXPECT_EQ(stars.starY, 63);
            EXPECT_EQ(stars.starYTenths, 9);
        } else {
            EXPECT_EQ(stars.starX, 62);
            EXPECT_EQ(stars.starXTenths, 0);
            EXPECT_EQ(stars.starY, 64);
            EXPECT_EQ(stars.starYTenths, 0);
        }
    }
}

}  // namespace
}  // namespace orvex

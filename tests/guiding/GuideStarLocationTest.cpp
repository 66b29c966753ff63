#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "guiding/GuideStarLocation.h"
#include "guiding/StarPositions.h"
#include "GuidingFixture.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using GuideStarLocationTest = testing::GuidingFixture;
using ::testing::ElementsAre;

constexpr int R = 8;

std::uint16_t* GuideFrame() { return images.guiderFrameA.data(); }

TEST_F(GuideStarLocationTest, BoxMustLieInsideThe500By290Frame) {
    // On a flat frame nothing stands above the background, which is no
    // failure here: the sums start at 1, so the result is box position (1, 1).
    struct Case { std::int32_t x, y, r; int result; };
    const Case cases[] = {
        {491, 145, R, 0}, {492, 145, R, 1}, {8, 281, R, 0}, {8, 282, R, 1},
        {7, 145, R, 1},   {250, 7, R, 1},   {250, 145, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " r " << c.r);
        ui.boxes.clear();
        Flat(GuideFrame(), GUIDER_WORDS, 3000);
        stars.guideStarX = -7;
        stars.guideStarXTenths = 4;

        const StarFix fix = LocateGuideStar(c.x, c.y, GuideFrame(), c.r);
        // The locator tells; its caller shows the box.
        EXPECT_TRUE(ui.boxes.empty());
        ShowGuideStarNotFound(fix);
        EXPECT_EQ(fix.Found() ? 0 : 1, c.result);
        if (c.result == 0) {
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_EQ(stars.guideStarX, c.x - R + 1);
            EXPECT_EQ(stars.guideStarY, c.y - R + 1);
            EXPECT_EQ(stars.guideStarXTenths, 0);
        } else {
            EXPECT_THAT(Boxes(),
                        ElementsAre("ORVEX_P3_USB  - Find Centre|Find centre failed - outside image area"));
            EXPECT_EQ(stars.guideStarX, -7);
            EXPECT_EQ(stars.guideStarXTenths, 4);
        }
    }
}

TEST_F(GuideStarLocationTest, BackgroundIsTheModeBinTimes16Point64InSinglePrecision) {
    // Mode bin 225 (background 3600): 225 * 16.64 is 3744 in decimals but
    // 3743 in 32-bit float, so a pixel of 3744 stands 1 above it. Boosted
    // fourfold (faint), its weight 4 gives cx = (1 + 4 * 16) / (1 + 4) = 13.
    struct Case { std::uint16_t pixel; std::int32_t boxPosition; };
    const Case cases[] = {{3743, 1}, {3744, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixel);
        Flat(GuideFrame(), GUIDER_WORDS, 3600);
        Put(GuideFrame(), GUIDER_STRIDE, 250 - R + 16, 145 - R + 16, c.pixel);

        ASSERT_TRUE(LocateGuideStar(250, 145, GuideFrame(), R).Found());
        EXPECT_EQ(stars.guideStarX, 250 - R + c.boxPosition);
        EXPECT_EQ(stars.guideStarY, 145 - R + c.boxPosition);
        EXPECT_EQ(stars.guideStarXTenths, 0);
        EXPECT_EQ(stars.guideStarYTenths, 0);
    }
}

TEST_F(GuideStarLocationTest, FaintStarIsQuadrupledAndClippedAtFullScale) {
    // On black, 16383 at box column 2 and `right` at column 14, both on row 8.
    // Below a peak of 17000, 16383 becomes 65532 and anything from 16384 up
    // 65535: the two weigh alike and the centroid sits midway (8.0). From
    // 17000 up the raw values count and the brighter right pixel pulls the
    // centroid to 8.1. Rows read 7.9: the sums start at 1.
    struct Case { std::uint16_t right; std::int32_t xTenths; };
    const Case cases[] = {{16384, 0}, {16999, 0}, {17000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        Flat(GuideFrame(), GUIDER_WORDS, 0);
        Put(GuideFrame(), GUIDER_STRIDE, 250 - R + 2, 145, 16383);
        Put(GuideFrame(), GUIDER_STRIDE, 250 - R + 14, 145, c.right);

        ASSERT_TRUE(LocateGuideStar(250, 145, GuideFrame(), R).Found());
        EXPECT_EQ(stars.guideStarX, 250);
        EXPECT_EQ(stars.guideStarXTenths, c.xTenths);
        EXPECT_EQ(stars.guideStarY, 144);
        EXPECT_EQ(stars.guideStarYTenths, 9);
    }
}

TEST_F(GuideStarLocationTest, IgnoreDriftPlaysNoPart) {
    settings.ignoreDrift = true;
    Flat(GuideFrame(), GUIDER_WORDS, 0);
    Put(GuideFrame(), GUIDER_STRIDE, 250 - R + 5, 145, 12000);
    Put(GuideFrame(), GUIDER_STRIDE, 250 - R + 6, 145, 28000);

    ASSERT_TRUE(LocateGuideStar(250, 145, GuideFrame(), R).Found());
    EXPECT_EQ(stars.guideStarX, 250 - R + 5);
    EXPECT_EQ(stars.guideStarXTenths, 7);
}

}  // namespace
}  // namespace orvex

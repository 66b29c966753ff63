/*
 * Tests the screen stretch that turns 16-bit frames into 8-bit views. It covers the midtones
 * transfer curve, the levels found from a histogram and the table built from them, the full view
 * built from mainImage in each display layout, and the stretch of a small view that is already
 * 8-bit. PaintSky draws a repeatable sky from a fixed seed, so the expected grey ranges hold from
 * run to run. Flat frames and an empty histogram are checked for equal output, finite levels and a
 * table that never decreases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "imaging/Redisplay.h"
#include "imaging/ScreenStretch.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using ScreenStretchTest = testing::ProgramFixture;

// A 1 s sky as the camera gives it: about 1,000 ADU with a little noise,
// and stars of the given peaks above it.
struct Star {
    int x, y, peak;
};
void PaintSky(std::initializer_list<Star> stars, int width = IMAGE_COLUMNS, int height = IMAGE_ROWS,
              int stride = IMAGE_STRIDE) {
    // A fixed seed of 7 gives the same noise on every run.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(1000.0, 12.0);
    // Zeroing first leaves the columns past width and the rows past height black, the stride
    // padding included.
    images.mainImage.fill(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) images.mainImage[y * stride + x] = static_cast<std::uint16_t>(noise(random));
    for (const Star& star : stars)
        for (int y = star.y - 4; y <= star.y + 4; ++y)
            for (int x = star.x - 4; x <= star.x + 4; ++x) {
                const double d2 = (x - star.x) * (x - star.x) + (y - star.y) * (y - star.y);
                // Each star is a Gaussian over a 9 x 9 box: the centre gets the full peak, and a
                // pixel 2 away gets peak * exp(-4/3), about a quarter of it.
                images.mainImage[y * stride + x] += static_cast<std::uint16_t>(star.peak * std::exp(-d2 / 3.0));
            }
}

// Takes the values by copy because nth_element reorders them; for an even count it returns the
// upper of the two middle values.
std::uint8_t Median(std::vector<std::uint8_t> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

TEST_F(ScreenStretchTest, MidtonesTransferKeepsTheEndsAndMovesTheBalanceToHalf) {
    for (double m : {0.01, 0.25, 0.5, 0.9}) {
        EXPECT_EQ(MidtonesTransfer(m, 0.0), 0.0) << m;
        EXPECT_EQ(MidtonesTransfer(m, 1.0), 1.0) << m;
        EXPECT_NEAR(MidtonesTransfer(m, m), 0.5, 1e-12) << m;
        EXPECT_LT(MidtonesTransfer(m, 0.3), MidtonesTransfer(m, 0.31)) << m;
    }
    EXPECT_NEAR(MidtonesTransfer(0.5, 0.3), 0.3, 1e-12);  // 0.5 changes nothing
}

TEST_F(ScreenStretchTest, AFaintSkyBecomesDarkGreyAndItsStarsWhite) {
    PaintSky({{100, 100, 3000}, {300, 200, 20000}, {420, 60, 800}});
    static DisplayBuffer view;
    BuildScreenStretchedView(view.data());

    std::vector<std::uint8_t> sky;
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x) sky.push_back(view[y * IMAGE_STRIDE + x]);
    const int skyGrey = Median(sky);
    // Sky of about 1000 ADU has high byte 3 (1000 / 256), so a plain byte view would leave it
    // nearly black.
    EXPECT_GE(skyGrey, 50);  // the high byte would show it as 3
    EXPECT_LE(skyGrey, 80);
    EXPECT_GE(view[200 * IMAGE_STRIDE + 300], 250);  // white
    EXPECT_GE(view[100 * IMAGE_STRIDE + 100], 240);
    EXPECT_GT(view[60 * IMAGE_STRIDE + 420], 200);  // even a faint star stands out
}

TEST_F(ScreenStretchTest, TheViewTakesThePipelinesLayout) {
    // A 128 x 128 frame with a stride of 128 for the focus layout.
    PaintSky({{64, 64, 20000}}, 128, 128, 128);
    display.focusFrameDisplay = 1;
    static DisplayBuffer view;
    BuildScreenStretchedView(view.data());
    EXPECT_GE(view[64 * 128 + 64], 250);
    EXPECT_LT(view[10 * 128 + 10], 128);

    display.focusFrameDisplay = 0;
    display.vyra7Geometry = 1;
    PaintSky({{250, 145, 20000}});
    BuildScreenStretchedView(view.data());
    // Row 145 of 290 lies at row 186 of the 373 Vyra7 rows.
    EXPECT_GE(view[186 * IMAGE_STRIDE + 250], 250);
    EXPECT_EQ(view[186 * IMAGE_STRIDE + IMAGE_COLUMNS], 0);  // padding stays black
}

TEST_F(ScreenStretchTest, FlatAndEmptyPicturesNeedNoDivisionByZero) {
    struct Case {
        const char* name;
        std::uint16_t level;
    };
    for (const Case& c : {Case{"black", 0}, Case{"one grey", 1000}, Case{"white", 65535}}) {
        SCOPED_TRACE(c.name);
        images.mainImage.fill(c.level);
        static DisplayBuffer view;
        BuildScreenStretchedView(view.data());
        // A single-level frame must come out as one grey everywhere, whatever that level is.
        EXPECT_EQ(view[100 * IMAGE_STRIDE + 100], view[200 * IMAGE_STRIDE + 300]);
    }
    // A histogram with no counts must still give finite levels and a table that never decreases.
    const std::vector<std::uint32_t> none(256, 0);
    const ScreenStretchLevels levels = FindScreenStretch(none);
    EXPECT_TRUE(std::isfinite(levels.shadows) && std::isfinite(levels.midtones));
    const std::vector<std::uint8_t> table = ScreenStretchTable(levels, 256);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
}

TEST_F(ScreenStretchTest, ASmallViewIsStretchedFromItsOwnBytes) {
    DisplayBitmap bitmap;
    bitmap.width = 128;
    bitmap.height = 128;
    // A faint sky: bytes 3 to 7, the median 5.
    for (std::size_t i = 0; i < 128 * 128; ++i) bitmap.pixels[i] = static_cast<std::uint8_t>(3 + i % 5);
    bitmap.pixels[64 * 128 + 64] = 200;
    ScreenStretchSmallView(bitmap);
    EXPECT_GE(bitmap.pixels[64 * 128 + 64], 250);
    EXPECT_NEAR(bitmap.pixels[2], 64, 4);  // the sky's median a quarter of white
    // The sky bytes 3 and 4 keep their order after the stretch.
    EXPECT_LT(bitmap.pixels[0], bitmap.pixels[1]);
    EXPECT_EQ(bitmap.palette[255], GreyEntry(255));
    // The same call switches from the grey palette to the false-colour one once falseColour is
    // set.
    display.falseColour = 1;
    ScreenStretchSmallView(bitmap);
    EXPECT_EQ(bitmap.palette[10], FalseColourEntry(10));
}

}  // namespace
}  // namespace orvex

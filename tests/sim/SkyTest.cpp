// The star field and the star images drawn from it.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "sim/Sky.h"

namespace orvex::sim {
namespace {

// Two skies built from the same config must give identical star lists over three 500 by 290
// windows, at negative, zero and large x. Then a seed one higher must change the x of the first
// star in the window at the origin.
TEST(SkyTest, SameSeedSameStarsAnywhere) {
    SkyConfig config;
    Sky a(config), b(config);
    for (double x0 : {0.0, -1000.0, 123456.0}) {
        auto first = a.StarsIn(x0, 0, x0 + 500, 290);
        auto second = b.StarsIn(x0, 0, x0 + 500, 290);
        ASSERT_EQ(first.size(), second.size());
        // Requiring a non-empty list keeps the loop below from passing without comparing anything.
        ASSERT_FALSE(first.empty());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].x, second[i].x);
            EXPECT_EQ(first[i].flux, second[i].flux);
        }
    }
    config.seed += 1;
    Sky other(config);
    EXPECT_NE(other.StarsIn(0, 0, 500, 290)[0].x, a.StarsIn(0, 0, 500, 290)[0].x);
}

// A 5000 by 5000 area must hold over 2000 stars in order of non-increasing flux. Stars brighter
// than a tenth of brightestFlux must exist, but they must be fewer than a quarter of all stars.
TEST(SkyTest, StarsAreSpreadBrightestFirstWithFewBrightOnes) {
    Sky sky(SkyConfig{});
    auto stars = sky.StarsIn(0, 0, 5000, 5000);
    ASSERT_GT(stars.size(), 2000u);
    for (std::size_t i = 1; i < stars.size(); ++i) EXPECT_GE(stars[i - 1].flux, stars[i].flux);
    std::size_t bright = 0;
    for (const Star& s : stars) bright += s.flux > SkyConfig{}.brightestFlux / 10;
    EXPECT_LT(bright, stars.size() / 4);
    EXPECT_GT(bright, 0u);
    // A sub-area holds exactly the stars of the whole that lie in it.
    auto part = sky.StarsIn(1000, 1000, 1300, 1200);
    // Counting the stars of the whole area that fall in x 1000 to 1299 and y 1000 to 1299 gives
    // the number the sub-area query must return, so lower bounds are inclusive and upper bounds
    // exclusive.
    std::size_t inside = 0;
    for (const Star& s : stars) inside += s.x >= 1000 && s.x < 1300 && s.y >= 1000 && s.y < 1200;
    EXPECT_EQ(part.size(), inside);
}

// With parity -1, a flux of 10000 must sum to 10000 within 1 over the buffer, and the
// light-weighted centroid must land at (17.3, 12.8) within 1e-3.
TEST(SkyTest, StarImageKeepsItsLightAndItsSubPixelCentre) {
    Region region{0, 0, 40, 30};
    std::vector<float> buffer(40 * 30, 0.0f);
    RenderStar(buffer.data(), region, -1, 17.3, 12.8, 1.3, 10000.0);
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            double v = buffer[y * 40 + x];
            sum += v, sx += v * x, sy += v * y;
        }
    EXPECT_NEAR(sum, 10000.0, 1.0);
    EXPECT_NEAR(sx / sum, 17.3, 1e-3);
    EXPECT_NEAR(sy / sum, 12.8, 1e-3);
}

// The region starts at x 100, y 50, and buffer rows are relative to it. With parity 1, every row
// whose absolute row 50+y is even must stay at zero.
TEST(SkyTest, StarImageTouchesOnlyRowsOfTheParityAndTheRegion) {
    Region region{100, 50, 20, 20};
    std::vector<float> buffer(400, 0.0f);
    RenderStar(buffer.data(), region, 1, 99.0, 60.0, 1.5, 1000.0);  // centre just left of the region
    for (int y = 0; y < 20; ++y) {
        float rowSum = std::accumulate(buffer.begin() + y * 20, buffer.begin() + y * 20 + 20, 0.0f);
        if ((50 + y) % 2 == 0) {
            EXPECT_EQ(rowSum, 0.0f);
        }
    }
    // Buffer row 11 is absolute row 61, which is odd, and column 0 is x 100. The star centred at x
    // 99 must still light it.
    EXPECT_GT(buffer[11 * 20 + 0], 0.0f);  // row 61, column 100
}

}  // namespace
}  // namespace orvex::sim

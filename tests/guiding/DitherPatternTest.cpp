// The dither offsets: always within the radius of the run's start, the
// spiral going round its points in order and coming back, the random ones
// spread over the whole disc.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "guiding/DitherPattern.h"

namespace orvex {
namespace {

TEST(DitherPatternTest, SpiralGoesOutwardsWithinTheRadiusAndComesBack) {
    const double radius = 3;  // steps of 1 pixel
    const std::pair<double, double> start[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}};
    for (int n = 1; n <= 9; ++n) {
        const DitherOffset d = SpiralOffset(n, radius);
        EXPECT_DOUBLE_EQ(d.x, start[n - 1].first) << n;
        EXPECT_DOUBLE_EQ(d.y, start[n - 1].second) << n;
    }
    // Every point of the grid within the radius once, then the centre, then again.
    std::set<std::pair<int, int>> seen;
    int n = 1;
    for (;; ++n) {
        const DitherOffset d = SpiralOffset(n, radius);
        EXPECT_LE(std::hypot(d.x, d.y), radius + 1e-9);
        EXPECT_TRUE(seen.insert({static_cast<int>(d.x), static_cast<int>(d.y)}).second) << n;
        if (d.x == 0 && d.y == 0) break;
    }
    EXPECT_EQ(seen.size(), 29u);  // the grid points within 3 of the centre
    EXPECT_DOUBLE_EQ(SpiralOffset(n + 1, radius).x, 1);
    EXPECT_DOUBLE_EQ(SpiralOffset(n + 1, radius).y, 0);
    EXPECT_DOUBLE_EQ(SpiralOffset(2, 6).x, 2);  // the steps scale with the radius
}

TEST(DitherPatternTest, RandomOffsetsFillTheDiscAndStayInIt) {
    DitherSequence sequence(DitherPattern::Random, 4.0, 7);
    int quadrants[4] = {};
    int outerHalf = 0;
    for (int i = 0; i < 2000; ++i) {
        const DitherOffset d = sequence.Next();
        const double r = std::hypot(d.x, d.y);
        ASSERT_LE(r, 4.0);
        ++quadrants[(d.x < 0) * 2 + (d.y < 0)];
        outerHalf += r > 4.0 / std::sqrt(2.0);  // half the disc's area lies beyond this
    }
    for (int q : quadrants) EXPECT_NEAR(q, 500, 100);
    EXPECT_NEAR(outerHalf, 1000, 120);
}

}  // namespace
}  // namespace orvex

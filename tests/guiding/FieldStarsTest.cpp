// Finding the other stars of a guide frame: the brightest first, the guide
// star and its neighbourhood, the edges, saturated stars and hot pixels
// left out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "guiding/FieldStars.h"

namespace orvex::testing {
namespace {

constexpr int COLUMNS = 200, ROWS = 120;

// An 8-bit camera's frame as 16-bit words: a noisy background of 6 steps
// and Gaussian stars (peak in steps above it).
struct Frame {
    std::vector<std::uint16_t> words = std::vector<std::uint16_t>(COLUMNS * ROWS);
    std::vector<double> light = std::vector<double>(COLUMNS * ROWS, 6.0);

    void Star(double x, double y, double peakSteps) {
        for (int v = 0; v < ROWS; ++v)
            for (int u = 0; u < COLUMNS; ++u)
                light[v * COLUMNS + u] += peakSteps * std::exp(-((u - x) * (u - x) + (v - y) * (v - y)) / (2 * 0.9 * 0.9));
    }
    const std::uint16_t* Read() {
        std::mt19937 random(5);
        std::normal_distribution<double> noise(0.0, 0.6);
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            const double steps = std::clamp(std::floor(light[i] + noise(random)), 0.0, 255.0);
            words[i] = static_cast<std::uint16_t>(steps * 256);
        }
        return words.data();
    }
};

TEST(FieldStarsTest, TheBrightestOthersComeFirstAndTheGuideStarEdgesSaturatedOnesAndHotPixelsAreLeftOut) {
    Frame frame;
    frame.Star(100, 60, 30);   // the guide star
    frame.Star(112, 64, 60);   // beside it: left out with it
    frame.Star(40, 40, 12);
    frame.Star(150, 90, 25);
    frame.Star(160, 30, 255);  // saturated
    frame.Star(8, 60, 40);     // at the edge
    frame.Star(70, 95, 3);     // lost in the noise
    frame.light[30 * COLUMNS + 90] += 100;  // a hot pixel
    FieldStarSearch search;
    search.avoidX = 100, search.avoidY = 60;
    search.avoidRadius = 20;
    search.margin = 15;
    const std::vector<FieldStarPlace> found = BrightStarsBesides(frame.Read(), COLUMNS, ROWS, search);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].x, 150);
    EXPECT_EQ(found[0].y, 90);
    EXPECT_EQ(found[1].x, 40);
    EXPECT_EQ(found[1].y, 40);
    EXPECT_GT(found[0].peak, found[1].peak);

    search.count = 1;
    EXPECT_EQ(BrightStarsBesides(frame.words.data(), COLUMNS, ROWS, search).size(), 1u);
    EXPECT_TRUE(BrightStarsBesides(nullptr, COLUMNS, ROWS, search).empty());
}

}  // namespace
}  // namespace orvex::testing

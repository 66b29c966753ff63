// LocateStar on drawn stars: Gaussian profiles (sigma 1.2 px, peak 40000)
// integrated over each pixel, on a background of 2000 with mild noise from
// a fixed-seed generator, at known sub-pixel positions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "GuidingFixture.h"
#include "guiding/GuidingState.h"
#include "imaging/ImageStore.h"

namespace orvex {
namespace {

using SyntheticStarTest = testing::GuidingFixture;

constexpr double SIGMA = 1.2;
constexpr double PEAK = 40000;
constexpr double BACKGROUND = 2000;
constexpr int NOISE = 25;  // each pixel gets +-NOISE, triangular

// The share of a unit-height Gaussian centred at `centre` that falls on the
// pixel whose centre is `pixel`.
double PixelShare(int pixel, double centre) {
    const double scale = SIGMA * std::sqrt(2.0);
    return SIGMA * std::sqrt(M_PI / 2) *
           (std::erf((pixel + 0.5 - centre) / scale) - std::erf((pixel - 0.5 - centre) / scale));
}

struct Star {
    double x, y;
};

// Draws the stars (well apart) on a noisy background into mainImage.
void DrawSky(const std::vector<Star>& sky) {
    std::mt19937 generator(20240611u);
    for (int i = 0; i < IMAGE_WORDS; ++i) {
        const int noise = static_cast<int>(generator() % (NOISE + 1)) + static_cast<int>(generator() % (NOISE + 1)) - NOISE;
        images.mainImage[i] = static_cast<std::uint16_t>(BACKGROUND + noise);
    }
    for (const Star& star : sky) {
        const int cx = static_cast<int>(std::lround(star.x)), cy = static_cast<int>(std::lround(star.y));
        for (int y = cy - 6; y <= cy + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x) {
                std::uint16_t& pixel = images.mainImage[y * IMAGE_STRIDE + x];
                pixel = static_cast<std::uint16_t>(pixel + std::lround(PEAK * PixelShare(x, star.x) * PixelShare(y, star.y)));
            }
    }
}

TEST_F(SyntheticStarTest, FindsStarsWithinTwoTenthsOfAPixelInTenthsMode) {
    // Every tenth of a pixel across, and four steps down, each star 45
    // columns and 60 rows from the next.
    std::vector<Star> sky;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 4; ++j) sky.push_back({30 + 45 * i + 0.1 * i, 40 + 60 * j + 0.25 * j});
    DrawSky(sky);
    guidingLoop.selfGuidingActive = 1;

    // Callers centre the box on an earlier position, not always on the star.
    for (int offset : {0, 2, -3}) {
        for (const Star& star : sky) {
            const int x = static_cast<int>(std::lround(star.x)) + offset;
            const int y = static_cast<int>(std::lround(star.y)) - offset;
            SCOPED_TRACE(::testing::Message() << "star at " << star.x << "," << star.y << " box at " << x << "," << y);
            ASSERT_EQ(LocateStar(x, y, images.mainImage.data(), 8), 0);
            EXPECT_NEAR(stars.starX + 0.1 * stars.starXTenths, star.x, 0.2);
            EXPECT_NEAR(stars.starY + 0.1 * stars.starYTenths, star.y, 0.2);
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex

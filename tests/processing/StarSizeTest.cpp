// Star size for focusing: HFR and FWHM of the brightest unsaturated star
// measured on synthetic stars of known width, with sky noise; saturated
// stars, hot pixels and empty frames.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "processing/StarSize.h"

namespace orvex {
namespace {

constexpr int SIDE = 128;
const StarArea WHOLE{5, 12, 126, 126};

struct Frame {
    std::vector<std::uint16_t> pixels = std::vector<std::uint16_t>(SIDE * SIDE);
    std::vector<double> light = std::vector<double>(SIDE * SIDE, 0.0);

    void AddGaussian(double cx, double cy, double sigma, double flux) {
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                light[y * SIDE + x] += flux / (2 * M_PI * sigma * sigma) * std::exp(-r2 / (2 * sigma * sigma));
            }
    }
    // A defocused star: an even ring of light.
    void AddRing(double cx, double cy, double inner, double outer, double level) {
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                const double r = std::hypot(x - cx, y - cy);
                if (r >= inner && r <= outer) light[y * SIDE + x] += level;
            }
    }
    // Sky of 1000 with Gaussian noise, clipped to 16 bits.
    void Expose(double noise, unsigned seed = 7) {
        std::mt19937 random(seed);
        std::normal_distribution<double> grain(0.0, noise);
        for (int i = 0; i < SIDE * SIDE; ++i)
            pixels[i] = static_cast<std::uint16_t>(std::clamp(1000 + light[i] + grain(random), 0.0, 65535.0));
    }
    StarSize Measure() const { return MeasureBrightestStar(pixels.data(), SIDE, WHOLE); }
};

TEST(StarSizeTest, GaussianStarsOfKnownWidth) {
    // For a Gaussian of sigma s: FWHM = 2.355 s, mean distance of its light = 1.2533 s.
    for (double sigma : {1.0, 1.5, 2.5, 4.0, 6.0}) {
        Frame frame;
        frame.AddGaussian(63.3, 70.6, sigma, 400000);
        frame.Expose(10);
        const StarSize star = frame.Measure();
        ASSERT_TRUE(star.found) << sigma;
        EXPECT_NEAR(star.x, 63.3, 0.1) << sigma;
        EXPECT_NEAR(star.y, 70.6, 0.1) << sigma;
        EXPECT_NEAR(star.fwhm, 2.3548 * sigma, 0.1 * 2.3548 * sigma) << sigma;
        EXPECT_NEAR(star.hfr, 1.2533 * sigma, 0.1 * 1.2533 * sigma) << sigma;
    }
}

TEST(StarSizeTest, HfrGrowsSteadilyAsTheStarWidens) {
    double previous = 0;
    for (double sigma = 1.0; sigma <= 5.0; sigma += 0.5) {
        Frame frame;
        frame.AddGaussian(60, 60, sigma, 300000);
        frame.Expose(10);
        const double hfr = frame.Measure().hfr;
        EXPECT_GT(hfr, previous) << sigma;
        previous = hfr;
    }
}

TEST(StarSizeTest, ADefocusedDoughnutIsMeasuredAsLarge) {
    Frame frame;
    frame.AddRing(64, 64, 6, 10, 800);
    frame.Expose(10);
    const StarSize star = frame.Measure();
    ASSERT_TRUE(star.found);
    EXPECT_NEAR(star.hfr, 8.2, 0.6);
}

TEST(StarSizeTest, TheBrightestUnsaturatedStarIsMeasured) {
    Frame frame;
    frame.AddGaussian(30, 40, 1.5, 3000000);  // saturated core
    frame.AddGaussian(90, 100, 2.0, 200000);
    frame.AddGaussian(80, 30, 2.0, 50000);
    frame.Expose(10);
    const StarSize star = frame.Measure();
    ASSERT_TRUE(star.found);
    EXPECT_NEAR(star.x, 90, 0.2);
    EXPECT_NEAR(star.y, 100, 0.2);
    EXPECT_LT(star.peak, STAR_SATURATION);
}

TEST(StarSizeTest, HotPixelsAndEmptySkyAreNoStar) {
    Frame frame;
    frame.Expose(10);
    EXPECT_FALSE(frame.Measure().found);
    frame.pixels[50 * SIDE + 50] = 30000;  // a hot pixel
    frame.pixels[90 * SIDE + 20] = 65535;
    EXPECT_FALSE(frame.Measure().found);
    // A star beside them is found, not the hot pixels.
    frame.AddGaussian(70, 80, 2.0, 100000);
    frame.Expose(10);
    frame.pixels[50 * SIDE + 50] = 30000;
    const StarSize star = frame.Measure();
    ASSERT_TRUE(star.found);
    EXPECT_NEAR(star.x, 70, 0.2);
}

TEST(StarSizeTest, AStarAtTheEdgeOfTheAreaIsMeasuredWithoutReadingOutsideIt) {
    Frame frame;
    frame.AddGaussian(7, 14, 2.0, 200000);
    frame.Expose(10);
    const StarSize star = frame.Measure();
    ASSERT_TRUE(star.found);
    EXPECT_GT(star.hfr, 0);
    // An area too small to hold a star.
    EXPECT_FALSE(MeasureBrightestStar(frame.pixels.data(), SIDE, {10, 10, 12, 12}).found);
}

}  // namespace
}  // namespace orvex

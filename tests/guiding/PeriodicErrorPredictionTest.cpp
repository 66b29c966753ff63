// Learning the worm's periodic error from guiding's own errors and
// corrections, on a made-up mount guided by a plain proportional loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <numbers>
#include <random>

#include "guiding/PeriodicErrorPrediction.h"

namespace orvex::testing {
namespace {

// A mount whose RA error, unguided, is a drift and a two-harmonic worm;
// seeing on every measurement.
struct Mount {
    double driftPxPerSec = 0.03;
    double amplitudePx = 8, periodSec = 480, overtonePx = 1.5;
    double seeingPx = 0.05;
    double Unguided(double s) const {
        const double w = 2 * std::numbers::pi * s / periodSec;
        return driftPxPerSec * s + amplitudePx * std::sin(w + 0.4) + overtonePx * std::sin(2 * w + 1.1);
    }
};

struct LoopResult {
    double rmsPx = 0;  // of the measured errors after the learning
    double peakPx = 0;
};

// Guides for `seconds` with a frame every `frameMs`: each error beyond a
// 0.03 px dead band is corrected whole (with the prediction added when one
// is given); the correction lands before the next frame.
LoopResult Guide(const Mount& mount, double seconds, std::int64_t frameMs, PeriodicErrorPrediction* prediction,
                 double measureFromSec, std::uint32_t seed = 3) {
    std::mt19937 random(seed);
    std::normal_distribution<double> seeing(0.0, mount.seeingPx);
    double corrected = 0, sum = 0, peak = 0;
    int n = 0;
    for (std::int64_t t = 0; t <= static_cast<std::int64_t>(seconds * 1000); t += frameMs) {
        const double error = mount.Unguided(t / 1000.0) - corrected + seeing(random);
        double amount = error;
        if (prediction) amount += prediction->FeedForwardPx(t, t + frameMs);
        const double correction = std::abs(amount) > 0.03 ? amount : 0;
        if (prediction) prediction->Note(t, error, correction);
        corrected += correction;
        if (t / 1000.0 >= measureFromSec) {
            sum += error * error;
            peak = std::max(peak, std::abs(error));
            ++n;
        }
    }
    return {std::sqrt(sum / n), peak};
}

TEST(PeriodicErrorPredictionTest, TheWaveIsLearnedFromErrorsAndCorrectionsAfterOnePeriod) {
    const Mount mount;
    PeriodicErrorPrediction prediction({480, 2, 3, 1});
    Guide(mount, 470, 2000, &prediction, 0);
    EXPECT_FALSE(prediction.Ready());
    EXPECT_EQ(prediction.FeedForwardPx(470000, 472000), 0);

    PeriodicErrorPrediction learned({480, 2, 3, 1});
    Guide(mount, 1000, 2000, &learned, 0);
    ASSERT_TRUE(learned.Ready());
    // The learned wave against the worm's, over a whole period (both have
    // no mean).
    double sum = 0, worst = 0;
    for (int s = 1000; s < 1480; s += 10) {
        const double worm = mount.Unguided(s) - mount.driftPxPerSec * s;
        const double d = learned.ErrorAt(s * 1000LL) - worm;
        sum += d * d;
        worst = std::max(worst, std::abs(d));
    }
    EXPECT_LT(std::sqrt(sum / 48), 0.1);
    EXPECT_LT(worst, 0.25);
    EXPECT_NEAR(learned.Amplitude(), 8.6, 0.6);  // the two harmonics together
}

TEST(PeriodicErrorPredictionTest, ThePredictionCutsTheRmsOfALargeWormByFarMoreThanAThird) {
    const Mount mount;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        PeriodicErrorPrediction prediction({480, 2, 3, 1});
        const LoopResult plain = Guide(mount, 1800, 2000, nullptr, 600, seed);
        const LoopResult predicted = Guide(mount, 1800, 2000, &prediction, 600, seed);
        EXPECT_LT(predicted.rmsPx, 0.7 * plain.rmsPx) << "seed " << seed;
        std::printf("[ pec      ] seed %u: RMS %.3f px plain, %.3f px predicted\n", seed, plain.rmsPx,
                    predicted.rmsPx);
    }
}

TEST(PeriodicErrorPredictionTest, NothingIsPredictedWithoutAPeriodOrFromBadFrames) {
    PeriodicErrorPrediction none({0, 2, 3, 1});
    for (std::int64_t t = 0; t < 2000000; t += 2000) none.Note(t, std::sin(t / 1e5), 0);
    EXPECT_FALSE(none.Ready());
    EXPECT_EQ(none.FeedForwardMs(0, 2000, 5), 0);

    PeriodicErrorPrediction prediction({100, 1, 3, 1});
    for (std::int64_t t = 0; t <= 150000; t += 1000) prediction.Note(t, std::sin(2 * std::numbers::pi * t / 100000.0), 0);
    ASSERT_TRUE(prediction.Ready());
    const double before = prediction.FeedForwardPx(150000, 151000);
    prediction.Note(1000, 50, 0);                 // older than the newest: ignored
    prediction.Note(151000, std::nan(""), 0);     // no measurement: ignored
    EXPECT_DOUBLE_EQ(prediction.FeedForwardPx(150000, 151000), before);
    // A quarter period ahead of a sine's zero: its whole amplitude.
    EXPECT_NEAR(prediction.FeedForwardPx(100000, 125000), 1.0, 0.02);
    const double px = prediction.FeedForwardPx(100000, 125000);
    EXPECT_EQ(prediction.FeedForwardMs(100000, 125000, 2.0), static_cast<std::int32_t>(px / 2.0 * 1000));
    EXPECT_EQ(prediction.FeedForwardMs(100000, 125000, -2.0), static_cast<std::int32_t>(px / 2.0 * 1000));
    prediction.Restart();
    EXPECT_FALSE(prediction.Ready());
}

}  // namespace
}  // namespace orvex::testing

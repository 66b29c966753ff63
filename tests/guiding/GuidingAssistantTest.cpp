// The guiding assistant's arithmetic on star places made up from a known
// night: drift, periodic error and seeing along turned axes, located to a
// tenth of a pixel as the guide star locator does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "guiding/GuidingAssistant.h"

namespace orvex::testing {
namespace {

struct Night {
    double raDriftPxPerMin = 2.0, decDriftPxPerMin = 0.4;
    double periodicAmplitudePx = 1.0, periodSec = 480, phase = 0.7;
    double seeingPx = 0.05;
    double angleDeg = 20;  // of the RA axis on the frame
    std::int64_t frameMs = 1600;
};

// The star's places every frame for `seconds`, cut to tenths of a pixel.
std::vector<StarSample> Watch(const Night& n, double seconds, std::uint32_t seed = 7) {
    std::mt19937 random(seed);
    std::normal_distribution<double> seeing(0.0, n.seeingPx);
    const double a = n.angleDeg * std::numbers::pi / 180;
    std::vector<StarSample> samples;
    for (std::int64_t t = 0; t <= static_cast<std::int64_t>(seconds * 1000); t += n.frameMs) {
        const double s = t / 1000.0;
        const double ra = n.raDriftPxPerMin * s / 60 +
                          n.periodicAmplitudePx * std::sin(2 * std::numbers::pi * s / n.periodSec + n.phase) +
                          seeing(random);
        const double dec = n.decDriftPxPerMin * s / 60 + seeing(random);
        const double x = 200 + ra * std::cos(a) - dec * std::sin(a);
        const double y = 150 + ra * std::sin(a) + dec * std::cos(a);
        const double lx = std::floor(x * 10) / 10, ly = std::floor(y * 10) / 10;  // as the locator gives them
        samples.push_back({1000000 + t, lx, ly, false, lx, ly});
    }
    return samples;
}

AssistantInput InputFor(const Night& n, double seconds) {
    AssistantInput input;
    input.samples = Watch(n, seconds);
    const double a = n.angleDeg * std::numbers::pi / 180;
    input.axes = {5 * std::cos(a), 5 * std::sin(a), -5 * std::sin(a), 5 * std::cos(a)};
    input.arcsecPerPixel = 3;
    input.positionStepPx = LOCATOR_STEP_PX;
    return input;
}

TEST(GuidingAssistantTest, ALongRunSeparatesDriftPeriodicErrorAndSeeing) {
    const Night night;
    const AssistantResult r = MeasureGuidingNight(InputFor(night, 16 * 60));
    ASSERT_TRUE(r.measured) << r.why;
    EXPECT_TRUE(r.alongTrainedAxes);
    EXPECT_NEAR(r.ra.driftPxPerMin, night.raDriftPxPerMin, 0.05 * night.raDriftPxPerMin);
    EXPECT_NEAR(r.dec.driftPxPerMin, night.decDriftPxPerMin, 0.05 * night.decDriftPxPerMin);
    ASSERT_TRUE(r.periodicErrorFound) << r.periodicErrorNote;
    EXPECT_NEAR(r.periodicErrorAmplitudePx, night.periodicAmplitudePx, 0.05);
    EXPECT_NEAR(r.periodicErrorPeriodSec, night.periodSec, 0.05 * night.periodSec);
    EXPECT_NEAR(r.ra.seeingRmsPx, night.seeingPx, 0.2 * night.seeingPx);
    EXPECT_NEAR(r.dec.seeingRmsPx, night.seeingPx, 0.2 * night.seeingPx);
    // The periodic error plus a few wobbles.
    EXPECT_GT(r.ra.excursionPx, night.periodicAmplitudePx);
    EXPECT_LT(r.ra.excursionPx, night.periodicAmplitudePx + 5 * night.seeingPx);
    // Dead bands of the wobble guiding sees (the seeing and the tenths,
    // 0.058 px); frames short enough that the fastest motion (drift and the
    // worm's steepest slope, 0.046 px/s) stays inside them: 0.06 px in
    // 1.3 s, less the 0.6 s each frame takes beyond its 1 s exposure.
    EXPECT_NEAR(r.ra.locatorWobblePx, 0.058, 0.008);
    EXPECT_NEAR(r.recommendedRaDeadBandPx, 0.06, 0.011);
    EXPECT_NEAR(r.recommendedDecDeadBandPx, 0.06, 0.011);
    EXPECT_GE(r.recommendedExposureMs, 500);
    EXPECT_LE(r.recommendedExposureMs, 900);
}

TEST(GuidingAssistantTest, AKnownPeriodIsFittedAsSoonAsTheRunCoversIt) {
    Night night;
    night.periodicAmplitudePx = 4;
    AssistantInput input = InputFor(night, 500);
    input.knownPeriodSec = 480;
    const AssistantResult r = MeasureGuidingNight(input);
    ASSERT_TRUE(r.periodicErrorFound) << r.periodicErrorNote;
    EXPECT_EQ(r.periodicErrorPeriodSec, 480);
    EXPECT_NEAR(r.periodicErrorAmplitudePx, 4, 0.2);
    EXPECT_NEAR(r.ra.driftPxPerMin, night.raDriftPxPerMin, 0.1 * night.raDriftPxPerMin);
}

TEST(GuidingAssistantTest, AShortRunSaysThePeriodicErrorNeedsALongerOne) {
    Night night;
    night.periodicAmplitudePx = 0;
    AssistantInput input = InputFor(night, 120);
    AssistantResult r = MeasureGuidingNight(input);
    ASSERT_TRUE(r.measured);
    EXPECT_FALSE(r.periodicErrorFound);
    EXPECT_NE(r.periodicErrorNote.find("1.5 worm periods (12 min"), std::string::npos) << r.periodicErrorNote;
    EXPECT_NEAR(r.ra.driftPxPerMin, night.raDriftPxPerMin, 0.1 * night.raDriftPxPerMin);

    input.knownPeriodSec = 480;
    r = MeasureGuidingNight(input);
    EXPECT_NE(r.periodicErrorNote.find("cover its 480 s period"), std::string::npos) << r.periodicErrorNote;

    // A steady mount in a run long enough to look: nothing stands out.
    input = InputFor(night, 16 * 60);
    r = MeasureGuidingNight(input);
    EXPECT_FALSE(r.periodicErrorFound);
    EXPECT_FALSE(r.periodicErrorNote.empty());
}

TEST(GuidingAssistantTest, WithoutTrainingRaIsXAndLostFramesAreLeftOut) {
    Night night;
    night.angleDeg = 0;
    night.periodicAmplitudePx = 0;
    AssistantInput input = InputFor(night, 180);
    input.axes = {};
    input.arcsecPerPixel = 0;
    for (std::size_t i = 10; i < 30; ++i) {  // a cloud: found far off, then not at all
        input.samples[i].lost = i >= 12;
        if (i < 12) input.samples[i].x = input.samples[i].locatorX = std::nan("");
    }
    const AssistantResult r = MeasureGuidingNight(input);
    ASSERT_TRUE(r.measured);
    EXPECT_FALSE(r.alongTrainedAxes);
    EXPECT_EQ(r.lostFrames, 20);
    EXPECT_EQ(r.frames, static_cast<int>(input.samples.size()) - 20);
    EXPECT_NEAR(r.ra.driftPxPerMin, night.raDriftPxPerMin, 0.1 * night.raDriftPxPerMin);
    const std::vector<std::string> lines = AssistantReportLines(r);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1].find("\""), std::string::npos) << "no arc-seconds without a scale: " << lines[1];
    EXPECT_NE(lines[0].find("not trained"), std::string::npos);
}

TEST(GuidingAssistantTest, TooLittleToMeasureSaysWhatIsMissing) {
    const Night night;
    struct Case {
        double seconds;
        int lostFromFrame;
        const char* says;
    };
    const Case cases[] = {
        {10, 999, "Too few frames with the star (7; at least 10"},
        {25, 999, "watched for 24 s; at least 30 s"},
        {120, 5, "Too few frames with the star (5;"},
    };
    for (const Case& c : cases) {
        AssistantInput input = InputFor(night, c.seconds);
        for (std::size_t i = static_cast<std::size_t>(std::min<int>(c.lostFromFrame, 999)); i < input.samples.size(); ++i)
            input.samples[i].lost = true;
        const AssistantResult r = MeasureGuidingNight(input);
        EXPECT_FALSE(r.measured);
        EXPECT_NE(r.why.find(c.says), std::string::npos) << r.why;
        EXPECT_EQ(AssistantReportLines(r), std::vector<std::string>{r.why});
    }
}

// The air moves every star of the small field alike; each star's measuring
// noise is its own. A faint guide star's noise twice the seeing, three
// other stars nearly as noisy, one of which leaves the frame early on,
// over ten minutes (the product of two noisy moves needs many frames): the
// seeing is what the guide star's moves share with the others'.
TEST(GuidingAssistantTest, TheSeeingIsTheMotionTheGuideStarSharesWithTheOtherStars) {
    const Night night;
    const double airPx = 0.03, guideNoisePx = 0.06, otherNoisePx = 0.05;
    std::mt19937 random(11);
    std::normal_distribution<double> unit(0.0, 1.0);
    AssistantInput input;
    for (std::int64_t t = 0; t <= 600000; t += night.frameMs) {
        const double s = t / 1000.0;
        const double airX = airPx * unit(random), airY = airPx * unit(random);
        StarSample sample;
        sample.timeMs = t;
        sample.x = sample.locatorX = 200 + night.raDriftPxPerMin * s / 60 + airX + guideNoisePx * unit(random);
        sample.y = sample.locatorY = 150 + night.decDriftPxPerMin * s / 60 + airY + guideNoisePx * unit(random);
        for (double offset : {60.0, 30.0, -90.0}) {
            CompanionPlace other;
            other.found = offset > 0 || t < 20000;  // the third leaves the frame after 20 s
            other.x = 200 + offset + night.raDriftPxPerMin * s / 60 + airX + otherNoisePx * unit(random);
            other.y = 150 + offset + night.decDriftPxPerMin * s / 60 + airY + otherNoisePx * unit(random);
            sample.companions.push_back(other);
        }
        input.samples.push_back(sample);
    }
    const AssistantResult r = MeasureGuidingNight(input);
    ASSERT_TRUE(r.measured) << r.why;
    EXPECT_EQ(r.seeingStars, 3);
    EXPECT_NEAR(r.ra.seeingRmsPx, airPx, 0.2 * airPx);
    EXPECT_NEAR(r.dec.seeingRmsPx, airPx, 0.2 * airPx);
    // What guiding sees is the guide star's whole wobble.
    EXPECT_NEAR(r.ra.locatorWobblePx, std::hypot(airPx, guideNoisePx), 0.2 * std::hypot(airPx, guideNoisePx));
    EXPECT_NE(AssistantReportLines(r)[3].find("shared with 3 other stars"), std::string::npos)
        << AssistantReportLines(r)[3];

    // A star seen on too few frames says nothing; without others the
    // guide star's wobble is all there is.
    for (StarSample& sample : input.samples) sample.companions.resize(1), sample.companions[0].found = sample.timeMs < 10000;
    const AssistantResult alone = MeasureGuidingNight(input);
    EXPECT_EQ(alone.seeingStars, 0);
    EXPECT_NEAR(alone.ra.seeingRmsPx, std::hypot(airPx, guideNoisePx), 0.2 * std::hypot(airPx, guideNoisePx));
    EXPECT_NE(AssistantReportLines(alone)[3].find("the guide star alone"), std::string::npos);
}

TEST(GuidingAssistantTest, TheReportGivesPixelsAndArcSeconds) {
    const AssistantResult r = MeasureGuidingNight(InputFor(Night{}, 16 * 60));
    const std::vector<std::string> lines = AssistantReportLines(r);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1].substr(0, 13), "RA drift +2.0");
    EXPECT_NE(lines[1].find("px/min (+6."), std::string::npos) << lines[1];
    EXPECT_NE(lines[6].find("Periodic error (RA): +/-1.0"), std::string::npos) << lines[6];
    EXPECT_NE(lines[7].find("Recommended: dead band RA 0.0"), std::string::npos) << lines[7];
}

}  // namespace
}  // namespace orvex::testing

// The guiding assistant against the simulated night: the guide camera
// trained as a user trains it, the star selected, then watched for the
// default two minutes and for sixteen. Its figures are held against what
// the simulator was set up with: drift, periodic error and the seeing's
// image motion, turned into guide-camera pixels. Each test prints its
// figures beside the simulator's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "autoguiding/AutoguidingFixture.h"
#include "autoguiding/GuideCameraTraining.h"
#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/GuidingWindows.h"
#include "camera/CommandBlock.h"
#include "camera/GuideCameraSettings.h"
#include "guiding/GuideCorrection.h"
#include "guiding/GuidingAssistant.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "guiding/LeastSquares.h"
#include "guiding/TrainedValues.h"

namespace orvex::testing {
namespace {

constexpr double LIMIT = 0.2;  // of the simulator's figure

// What the simulator was set up with, in guide-camera pixels along its RA
// (west) and Dec (north) axes.
struct Truth {
    double raDriftPxPerMin, decDriftPxPerMin;
    double periodicAmplitudePx, periodSec;
    double seeingPx;  // one frame's image motion per axis
};

class GuidingAssistantRunTest : public AutoguidingFixture {
protected:
    sim::SimConfig Config() const override { return config; }

    void SetUp() override {
        AutoguidingFixture::SetUp();
        SetGuidingAssistantWindow(nullptr);
        // The guide camera's scale as a user would type it.
        guidingPreferences.guiderArcsecPerPixel = config.telescope.arcsecPerPixel * config.guider.scale;
    }

    // The brightest lone star well inside the guide frame (it drifts tens
    // of pixels in a long watch), selected, the guide camera trained on it,
    // and the same star selected again where the training left it.
    void TrainAndSelect() {
        const std::optional<sim::Star> star =
            GuideStarAmong(camera->StarsOnGuider(clock.NowMs()), 500, 290, 70, 20, 200000);
        ASSERT_TRUE(star);
        Select(*star);
        starFlux = star->flux;
        TrainGuideCamera();
        ASSERT_EQ(trained.trainedValuesValid, 1) << (ui.boxes.empty() ? "" : ui.boxes.back().text);
        // "Ignore RA Angle" is on by default: guiding takes x and y, but the
        // assistant measures along the axes the training found.
        ASSERT_TRUE(CanSplit({trained.raAxisX, trained.raAxisY, trained.decAxisX, trained.decAxisY}));
        for (const sim::Star& now : camera->StarsOnGuider(clock.NowMs()))
            if (now.flux == star->flux) Select(now);
        ui.boxes.clear();
    }

    void Select(const sim::Star& star) {
        pickedStar.guideStarSelected = 1;
        pickedStar.selectedStarX = static_cast<int>(std::lround(star.x));
        pickedStar.selectedStarY = static_cast<int>(std::lround(star.y));
    }

    // The simulator's figures. A westward move takes stars to smaller
    // main-camera columns, a northward one to larger rows; the guide camera
    // sees both turned by its angle and shrunk by its scale.
    Truth Configured() const {
        const double scale = config.guider.scale;
        // The mount's drift west is the star's drift the way a west move
        // takes it; its Dec drift is southward.
        const double frameSamples = std::ceil(guideCamera.guiderExposureMs / 100.0);
        return {config.mount.ra.driftPxPerSec * 60 / scale, -config.mount.dec.driftPxPerSec * 60 / scale,
                config.mount.ra.periodicErrorAmplitudePx / scale, config.mount.ra.periodicErrorPeriodSec,
                config.optics.seeingJitterPx / std::sqrt(frameSamples) / scale};
    }

    // What the mount did to the RA axis over the watch: the slope of the
    // line through its true places, px/min (drift and any periodic error's
    // share of the watch).
    double TrueRaSlopeOverWatch() const {
        LeastSquares fit(2);
        for (std::int64_t t = guidingAssistant.startMs; t <= guidingAssistant.untilMs; t += 1000) {
            const double basis[2] = {1.0, (t - guidingAssistant.startMs) / 60000.0};
            fit.Add(basis, camera->mount().ra().PositionAt(t) / config.guider.scale);
        }
        std::vector<double> c;
        EXPECT_TRUE(fit.Solve(c));
        return c.size() == 2 ? c[1] : 0;
    }

    void Report(const char* night, const Truth& t, const AssistantResult& r) const {
        std::printf("[ assistant] %s, %.0f s watch (%d frames, %d lost), star of %.0f ADU/s, guide-camera px:\n", night,
                    r.spanSec, r.frames, r.lostFrames, starFlux);
        std::printf("[ assistant]   RA drift   %+.3f px/min configured, %+.3f measured\n", t.raDriftPxPerMin,
                    r.ra.driftPxPerMin);
        std::printf("[ assistant]   Dec drift  %+.3f px/min configured, %+.3f measured\n", t.decDriftPxPerMin,
                    r.dec.driftPxPerMin);
        std::printf("[ assistant]   seeing     %.4f px configured, RA %.4f Dec %.4f measured (shared with %d stars); "
                    "the locator sees RA %.4f Dec %.4f\n",
                    t.seeingPx, r.ra.seeingRmsPx, r.dec.seeingRmsPx, r.seeingStars, r.ra.locatorWobblePx,
                    r.dec.locatorWobblePx);
        if (r.periodicErrorFound)
            std::printf("[ assistant]   PE         %.3f px / %.0f s configured, %.3f px / %.0f s measured\n",
                        t.periodicAmplitudePx, t.periodSec, r.periodicErrorAmplitudePx, r.periodicErrorPeriodSec);
        else
            std::printf("[ assistant]   PE         %s\n", r.periodicErrorNote.c_str());
        std::printf("[ assistant]   excursion RA %.2f Dec %.2f px; recommended dead band %.2f / %.2f px, exposure %d ms\n",
                    r.ra.excursionPx, r.dec.excursionPx, r.recommendedRaDeadBandPx, r.recommendedDecDeadBandPx,
                    static_cast<int>(r.recommendedExposureMs));
    }

    void ExpectWithin(double measured, double configured, const char* what) const {
        EXPECT_NEAR(measured, configured, LIMIT * std::abs(configured)) << what;
    }
    // The image motion the simulator's air gives every star, told from the
    // faint guide star's own measuring noise (0.055 px, twice the motion)
    // by what its moves share with the other stars'.
    void ExpectSeeing(const AssistantResult& r, const Truth& t) const {
        EXPECT_GE(r.seeingStars, 1);
        ExpectWithin(r.ra.seeingRmsPx, t.seeingPx, "RA seeing");
        ExpectWithin(r.dec.seeingRmsPx, t.seeingPx, "Dec seeing");
    }

    sim::SimConfig config;  // the default night
    double starFlux = 0;
};

TEST_F(GuidingAssistantRunTest, TheDefaultTwoMinutesMeasureDriftAndSeeingAndSayThePeriodicErrorNeedsLonger) {
    ASSERT_NO_FATAL_FAILURE(TrainAndSelect());
    DispatchCommand(CM_GUIDING_ASSISTANT);
    EXPECT_TRUE(GuidingAssistantOpen());
    RunGuidingAssistant();

    const AssistantResult& r = guidingAssistant.result;
    ASSERT_TRUE(r.measured) << r.why;
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(guidingAssistant.running);
    EXPECT_EQ(guidingAssistant.untilMs - guidingAssistant.startMs, 120000);
    EXPECT_GE(clock.NowMs(), guidingAssistant.untilMs);
    EXPECT_TRUE(r.alongTrainedAxes);
    EXPECT_GT(r.frames, 60);
    EXPECT_EQ(r.lostFrames, 0);
    // No correction went out: the telescope heard nothing.
    for (const sim::RecordedRequest& request : Requests())
        if (request.timeMs >= guidingAssistant.startMs) {
            EXPECT_NE(request.code(), CMD_SERIAL_WRITE);
            EXPECT_NE(request.code(), CMD_GUIDE_PORT);
        }

    const Truth truth = Configured();
    Report("default night", truth, r);
    // Two minutes cannot tell the worm from the drift: the RA drift is what
    // the mount did over them (the configured drift and the worm's share).
    EXPECT_NEAR(r.ra.driftPxPerMin, TrueRaSlopeOverWatch(), LIMIT * std::abs(truth.raDriftPxPerMin));
    ExpectWithin(r.dec.driftPxPerMin, truth.decDriftPxPerMin, "Dec drift");
    ExpectSeeing(r, truth);
    EXPECT_FALSE(r.periodicErrorFound);
    EXPECT_NE(r.periodicErrorNote.find("12 min"), std::string::npos) << r.periodicErrorNote;
    const std::vector<std::string> lines = AssistantReportLines(r);
    EXPECT_NE(lines[1].find("\"/min"), std::string::npos) << lines[1];

    ApplyGuidingAssistantRecommendations();
    EXPECT_EQ(guidingPreferences.guiderRaDeadBandPx, r.recommendedRaDeadBandPx);
    EXPECT_EQ(guidingPreferences.guiderDecDeadBandPx, r.recommendedDecDeadBandPx);
    EXPECT_EQ(guidingPreferences.wormPeriodSec, 0);  // none measured
    EXPECT_EQ(guideCamera.guiderExposureMs, r.recommendedExposureMs);
    EXPECT_EQ(guideCamera.guiderExposureUnit, 't');
    ResetGuidingPreferences();
    ASSERT_TRUE(LoadGuidingPreferences());
    EXPECT_EQ(guidingPreferences.guiderRaDeadBandPx, r.recommendedRaDeadBandPx);
}

struct LongNight {
    const char* name;
    double periodicAmplitudeSkyPx;
};

class GuidingAssistantLongRunTest : public GuidingAssistantRunTest,
                                    public ::testing::WithParamInterface<LongNight> {
protected:
    GuidingAssistantLongRunTest() { config.mount.ra.periodicErrorAmplitudePx = GetParam().periodicAmplitudeSkyPx; }
};

TEST_P(GuidingAssistantLongRunTest, SixteenMinutesSeparateTheWormFromTheDrift) {
    ASSERT_NO_FATAL_FAILURE(TrainAndSelect());
    guidingPreferences.assistantSeconds = 16 * 60;
    RunGuidingAssistant();

    const AssistantResult& r = guidingAssistant.result;
    ASSERT_TRUE(r.measured) << r.why;
    const Truth truth = Configured();
    Report(GetParam().name, truth, r);
    EXPECT_EQ(r.lostFrames, 0);
    ExpectWithin(r.ra.driftPxPerMin, truth.raDriftPxPerMin, "RA drift");
    ExpectWithin(r.dec.driftPxPerMin, truth.decDriftPxPerMin, "Dec drift");
    ExpectSeeing(r, truth);
    ASSERT_TRUE(r.periodicErrorFound) << r.periodicErrorNote;
    ExpectWithin(r.periodicErrorAmplitudePx, truth.periodicAmplitudePx, "periodic error");
    ExpectWithin(r.periodicErrorPeriodSec, truth.periodSec, "period");

    ApplyGuidingAssistantRecommendations();
    EXPECT_EQ(guidingPreferences.wormPeriodSec, r.periodicErrorPeriodSec);
}

INSTANTIATE_TEST_SUITE_P(Nights, GuidingAssistantLongRunTest,
                         ::testing::Values(LongNight{"default night", 1.5}, LongNight{"strong worm", 8.0}),
                         [](const auto& info) { return std::string(info.param.periodicAmplitudeSkyPx > 2 ? "StrongWorm" : "DefaultNight"); });

TEST_F(GuidingAssistantRunTest, ACloudInTheWatchIsLeftOutAndTheBoxWaitsWhereTheStarWas) {
    ASSERT_NO_FATAL_FAILURE(TrainAndSelect());
    camera->clouds().Add({clock.NowMs() + 50000, 20000, 0.0});
    RunGuidingAssistant();

    const AssistantResult& r = guidingAssistant.result;
    ASSERT_TRUE(r.measured) << r.why;
    // Twenty seconds of one-second frames, give or take the edges.
    EXPECT_GE(r.lostFrames, 14);
    EXPECT_LE(r.lostFrames, 22);
    const Truth truth = Configured();
    Report("default night, 20 s cloud", truth, r);
    EXPECT_NEAR(r.ra.driftPxPerMin, TrueRaSlopeOverWatch(), LIMIT * std::abs(truth.raDriftPxPerMin));
    ExpectWithin(r.dec.driftPxPerMin, truth.decDriftPxPerMin, "Dec drift");
    ExpectSeeing(r, truth);
}

TEST_F(GuidingAssistantRunTest, WithoutAGuideStarItSaysSoAndTakesNoFrame) {
    pickedStar.guideStarSelected = 0;
    const std::size_t before = Requests().size();
    RunGuidingAssistant();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"You must first take an image and pick a star"});
    EXPECT_EQ(Requests().size(), before);
    EXPECT_FALSE(guidingAssistant.hasResult);
}

TEST_F(GuidingAssistantRunTest, AKeyPressStopsTheWatchAndWhatWasSeenIsMeasured) {
    ASSERT_NO_FATAL_FAILURE(TrainAndSelect());
    const std::int64_t start = clock.NowMs();
    ui.ScheduleKeyPress(start + 45000);
    RunGuidingAssistant();
    EXPECT_LT(clock.NowMs(), start + 48000);
    ASSERT_TRUE(guidingAssistant.result.measured) << guidingAssistant.result.why;
    EXPECT_NEAR(guidingAssistant.result.spanSec, 45, 3);
    EXPECT_FALSE(guidingAssistant.running);
}

TEST_F(GuidingAssistantRunTest, ItCannotStartWhileGuidingRuns) {
    pickedStar.guideStarSelected = 1;
    guidingLoop.externalGuidingActive = 1;
    EXPECT_FALSE(GuidingAssistantCanStart());
    const std::size_t before = Requests().size();
    RunGuidingAssistant();
    EXPECT_EQ(Requests().size(), before);
    guidingLoop.externalGuidingActive = 0;
    EXPECT_TRUE(GuidingAssistantCanStart());
}

}  // namespace
}  // namespace orvex::testing

// Guided exposures of the camera command, with guiding stood in for by a
// link that answers as each case needs: the half-time field swap of a
// self-guided exposure, and every answer of guiding the sequencer must
// handle (refusals, a lost star, no guiding at all).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerState.h"

namespace orvex::testing {
namespace {

using Calls = std::vector<std::string>;

void SetExposure(char unit, std::int32_t value) {
    exposure.exposureUnit = unit;
    exposure.exposureValue = value;
}

class GuidedExposureTest : public SequencerFixture {
protected:
    void SetUp() override {
        SequencerFixture::SetUp();
        SetGuidingLink(&guiding);
        pickedStar.starPicked = 1;
        pickedStar.pickedStarX = 250;
        pickedStar.pickedStarY = 150;
        // Where the star was before guiding moved it into its frame: the
        // clean-up puts it back, the command's abrupt end does not.
        stars.starX = 60;
        stars.starY = 61;
        stars.previousStarX = 250;
        stars.previousStarY = 150;
    }

    // A self-guided exposure of `seconds`.
    void TakeSelfGuidedPhoto(std::int32_t seconds, bool toggle = false) {
        TakePhoto([seconds, toggle] {
            SetExposure('s', seconds);
            guidingLoop.selfGuidingActive = 1;
            cameraDialog.toggleGuideFrame = toggle ? 1 : 0;
        });
    }

    FakeGuiding guiding;
};

// Both halves well above half the range where the sensor's hot pixels and
// stars are, about 30000 elsewhere: their sum saturates in places only.
class HalfTimeSwapTest : public GuidedExposureTest {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        config.sensor.biasAdu = 30000;
        return config;
    }
};

TEST_F(HalfTimeSwapTest, ReadsField1AtHalfTimeThenField2AtTheEndAndShowsTheirSaturatingSum) {
    TakeSelfGuidedPhoto(4, true);

    const std::vector<sim::RecordedRequest> reads = FrameReads();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].code(), CMD_READ);
    EXPECT_EQ(reads[0].value(), READ_FIELD_1);
    EXPECT_EQ(reads[0].timeMs, 2000);
    EXPECT_EQ(reads[1].code(), CMD_READ);
    EXPECT_EQ(reads[1].value(), READ_FIELD_2);
    EXPECT_EQ(reads[1].timeMs, 4000);
    // The swap restarts the sensor after its read: a clean, the read, a full
    // clear, then a new exposure.
    EXPECT_EQ(ClearTimes(CLEAR_FULL), (std::vector<std::int64_t>{0, 0, 2000, 2000}));
    EXPECT_EQ(ClearTimes(CLEAR_PARTIAL), (std::vector<std::int64_t>{0, 2000, 2000}));

    // secondImage holds field 1, the last reply field 2; mainImage their sum.
    int saturated = 0;
    int below = 0;
    for (int row = 0; row < SENSOR_ROWS; ++row) {
        for (int column = 0; column < SENSOR_COLUMNS; ++column) {
            const int at = row * IMAGE_STRIDE + 6 + column;
            const int sum = images.secondImage[at] + ReplyPixel(row * SENSOR_COLUMNS + column);
            ASSERT_EQ(images.mainImage[at], std::min(sum, 65535)) << row << ", " << column;
            (sum >= 65535 ? saturated : below) += 1;
        }
    }
    EXPECT_GT(saturated, 0);
    EXPECT_GT(below, 0);

    EXPECT_EQ(guiding.CallsButSteps(),
              (Calls{"reset info", "open info", "start self-guiding", "switch frame", "close info"}));
    EXPECT_GT(guiding.Count("step self-guiding"), 0);
    EXPECT_EQ(cameraDialog.toggleGuideFrame, 0);
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(guidingLoop.largeCorrectionAllowed, 0);
    EXPECT_EQ(readout.midExposureToggled, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(GuidedExposureTest, WithoutTheSwapTheSelfGuidedExposureReadsOnlyTheFieldGuidingLeftAlone) {
    TakeSelfGuidedPhoto(4);

    const std::vector<sim::RecordedRequest> reads = FrameReads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].value(), READ_FIELD_1);
    EXPECT_EQ(reads[0].timeMs, 4000);
    EXPECT_EQ(guiding.CallsButSteps(), (Calls{"reset info", "open info", "start self-guiding", "close info"}));
    EXPECT_EQ(sequencer.selfGuidedThisRun, 1);
    EXPECT_EQ(sequencer.guideFrameCount, guiding.Count("step self-guiding"));
}

// What the sequencer does with each answer of self-guiding that is not Ok.
struct SelfGuidingCase {
    const char* name;
    std::int32_t starPicked;
    bool installed;  // false: no guiding at all (every call NotAvailable)
    GuidingResult start;
    GuidingResult step;
    std::vector<std::string> boxes;
    Calls calls;
    bool cleanedUp;  // the star back where it was before guiding
};

void PrintTo(const SelfGuidingCase& c, std::ostream* out) { *out << c.name; }

class SelfGuidingAnswerTest : public GuidedExposureTest, public ::testing::WithParamInterface<SelfGuidingCase> {};

TEST_P(SelfGuidingAnswerTest, EndsTheExposureUnread) {
    const SelfGuidingCase& c = GetParam();
    pickedStar.starPicked = c.starPicked;
    guiding.startSelfGuiding = c.start;
    guiding.stepSelfGuiding = c.step;
    if (!c.installed) SetGuidingLink(nullptr);

    TakeSelfGuidedPhoto(4);

    EXPECT_TRUE(FrameReads().empty());
    EXPECT_EQ(ui.BoxTexts(), c.boxes);
    EXPECT_EQ(guiding.CallsButSteps(), c.calls);
    // Without a star nothing was armed; the box stays for the next time.
    EXPECT_EQ(guidingLoop.selfGuidingActive, c.starPicked ? 0 : 1);
    EXPECT_EQ(stars.starX, c.cleanedUp ? 250 : 60);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
}

const Calls STARTED_THEN_CLOSED{"reset info", "open info", "start self-guiding", "close info"};

INSTANTIATE_TEST_SUITE_P(
    Answers, SelfGuidingAnswerTest,
    ::testing::Values(
        SelfGuidingCase{"NoStarPicked", 0, true, GuidingResult::Ok, GuidingResult::Ok,
                        {"You must first take an image and pick a star"}, {}, true},
        SelfGuidingCase{"NoGuidingInstalled", 1, false, GuidingResult::Ok, GuidingResult::Ok, {}, {}, false},
        SelfGuidingCase{"NoTelescope", 1, true, GuidingResult::NoTelescope, GuidingResult::Ok, {},
                        STARTED_THEN_CLOSED, false},
        SelfGuidingCase{"StartCouldNotFindTheStar", 1, true, GuidingResult::StarLost, GuidingResult::Ok, {},
                        STARTED_THEN_CLOSED, false},
        SelfGuidingCase{"StarLostInAStep", 1, true, GuidingResult::Ok, GuidingResult::StarLost,
                        {"Selfguiding terminated - lost star"}, STARTED_THEN_CLOSED, true},
        SelfGuidingCase{"GuidingWentAwayInAStep", 1, true, GuidingResult::Ok, GuidingResult::NotAvailable,
                        {"Selfguiding terminated - lost star"}, STARTED_THEN_CLOSED, true}),
    [](const ::testing::TestParamInfo<SelfGuidingCase>& info) { return std::string(info.param.name); });

TEST_F(GuidedExposureTest, AKeyDuringASelfGuidedExposureClosesTheGuidingInfoWindowWithoutALostStar) {
    ui.ScheduleKeyPress(1500);
    TakeSelfGuidedPhoto(4, true);

    EXPECT_TRUE(FrameReads().empty());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(guiding.CallsButSteps(), (Calls{"reset info", "open info", "start self-guiding", "close info"}));
    EXPECT_EQ(cameraDialog.toggleGuideFrame, 0);
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(GuidedExposureTest, AGuideCameraThatGuidesStepsThroughTheExposureAndClosesItsWindowAfterTheLast) {
    TakePhoto([] {
        SetExposure('s', 2);
        cameraDialog.guideCameraGuiding = 1;
    });

    ASSERT_EQ(FrameReads().size(), 1u);
    EXPECT_EQ(FrameReads()[0].timeMs, 2000);
    ASSERT_GE(guiding.calls.size(), 3u);
    EXPECT_EQ(guiding.calls.front().second, "start guide camera");
    EXPECT_EQ(guiding.calls.back().second, "close guide camera window");
    EXPECT_EQ(guiding.Count("step guide camera"), static_cast<int>(guiding.calls.size()) - 2);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
    // Guide-camera guiding keeps its own reference.
    EXPECT_EQ(guidingLock.refX, 0);
}

TEST_F(GuidedExposureTest, AGuideStarLostEndsTheExposureAtOnceAndItIsRead) {
    guiding.stepGuideCamera = GuidingResult::StarLost;
    TakePhoto([] {
        SetExposure('s', 10);
        cameraDialog.guideCameraGuiding = 1;
    });

    ASSERT_EQ(FrameReads().size(), 1u);
    EXPECT_EQ(FrameReads()[0].timeMs, 0);
    EXPECT_EQ(guidingLoop.starLost, 1);
}

class GuideCameraRefusalTest : public GuidedExposureTest, public ::testing::WithParamInterface<GuidingResult> {};

TEST_P(GuideCameraRefusalTest, EndsTheRunUnreadWithContinuousModeOff) {
    guiding.startGuideCamera = GetParam();
    TakePhoto([] {
        SetExposure('s', 2);
        cameraDialog.numberOfExposures = 3;
        cameraDialog.continuousMode = 1;
        cameraDialog.guideCameraGuiding = 1;
    });

    EXPECT_TRUE(FrameReads().empty());
    EXPECT_EQ(ClearTimes(CLEAR_FULL).size(), 1u);  // one exposure, no more
    EXPECT_EQ(guiding.CallsButSteps(), (Calls{"start guide camera", "close guide camera window"}));
    EXPECT_EQ(cameraDialog.continuousMode, 0);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
    EXPECT_EQ(guidingLock.refX, 250);
}

INSTANTIATE_TEST_SUITE_P(Refusals, GuideCameraRefusalTest,
                         ::testing::Values(GuidingResult::PreconditionFailed, GuidingResult::NoTelescope,
                                           GuidingResult::NotAvailable),
                         [](const ::testing::TestParamInfo<GuidingResult>& info) -> std::string {
                             switch (info.param) {
                                 case GuidingResult::PreconditionFailed: return "PreconditionFailed";
                                 case GuidingResult::NoTelescope: return "NoTelescope";
                                 case GuidingResult::NotAvailable: return "NotAvailable";
                                 default: return "Other";
                             }
                         });

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// Dithering between the exposures of a guided series: asked of guiding
// before every exposure but the first, the pattern begun at the first; a
// star lost meanwhile ends the run before the next exposure.
struct DitherCase {
    const char* name;
    bool dither;
    bool guideCamera;
    GuidingResult answer;
    Calls dithers;       // the dither calls made, in order
    std::size_t reads;   // full frames read
    std::vector<std::string> boxes;
};

void PrintTo(const DitherCase& c, std::ostream* os) { *os << c.name; }

class DitherSequencingTest : public GuidedExposureTest, public ::testing::WithParamInterface<DitherCase> {};

TEST_P(DitherSequencingTest, DithersBetweenTheFramesOfAGuidedSeries) {
    const DitherCase& c = GetParam();
    guidingPreferences.dither = c.dither;
    guiding.dither = c.answer;
    TakePhoto([&c] {
        SetExposure('s', 2);
        cameraDialog.numberOfExposures = 3;
        if (c.guideCamera) cameraDialog.guideCameraGuiding = 1;
        else guidingLoop.selfGuidingActive = 1;
    });

    Calls dithers;
    for (const std::string& call : guiding.CallsButSteps())
        if (call.find("dither") != std::string::npos) dithers.push_back(call);
    EXPECT_EQ(dithers, c.dithers);
    EXPECT_EQ(FrameReads().size(), c.reads);
    EXPECT_EQ(ui.BoxTexts(), c.boxes);
    if (c.dither && c.answer == GuidingResult::Ok) {
        // Each dither comes after a frame was read and before the next exposure's start.
        const auto reads = FrameReads();
        const auto at = [&](const std::string& name, int nth) {
            for (const auto& call : guiding.calls)
                if (call.second == name && nth-- == 0) return call.first;
            return std::int64_t{-1};
        };
        const std::string first = dithers[0];
        EXPECT_GE(at(first, 0), reads[0].timeMs);
        EXPECT_LT(at(first, 0), reads[1].timeMs);
    }
}

const std::string LOST = "Selfguiding terminated - lost star";

INSTANTIATE_TEST_SUITE_P(
    Cases, DitherSequencingTest,
    ::testing::Values(
        DitherCase{"Off", false, false, GuidingResult::Ok, {}, 3, {}},
        DitherCase{"SelfGuided", true, false, GuidingResult::Ok, {"first dither", "dither"}, 3, {}},
        DitherCase{"GuideCamera", true, true, GuidingResult::Ok,
                   {"first dither on guide camera", "dither on guide camera"}, 3, {}},
        DitherCase{"SelfGuidedStarLost", true, false, GuidingResult::StarLost, {"first dither"}, 1, {LOST}},
        DitherCase{"SelfGuidedCameraGone", true, false, GuidingResult::PreconditionFailed, {"first dither"}, 1, {}},
        DitherCase{"GuideCameraStarLost", true, true, GuidingResult::StarLost, {"first dither on guide camera"}, 1,
                   {}}),
    [](const ::testing::TestParamInfo<DitherCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvex::testing

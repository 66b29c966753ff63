// The guiding loops from start to stop against the simulator with a still
// sky and no noise: what must be in place before they start, the windows they open and
// close, their captions, and how each one ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "autoguiding/AutoguidingFixture.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/MainCameraGuiding.h"
#include "base/Commands.h"
#include "base/ModelessWindow.h"
#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "platform/Clock.h"
#include "sequencer/CameraDialogSettings.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

using Texts = std::vector<std::string>;

// Notes each opening and closing, and the caption at every redraw; presses
// "Stop Guiding" at `stopAtMs`.
class CaptionWindow final : public ModelessWindow {
public:
    std::int64_t stopAtMs = -1;
    Texts events;

    void Open() override { events.push_back("open"); }
    void Refresh() override {
        // A caption is added only when it differs from the last entry, so repeated redraws under
        // one caption leave a single entry: after "open", three redraws showing "Guiding Info" add
        // it once.
        if (events.empty() || events.back() != guidingLoop.guidingStatus) events.push_back(guidingLoop.guidingStatus);
        // The stop is pressed from inside a redraw, so it lands at the first redraw at or after
        // `stopAtMs`, not at that exact time. It is pressed only while guide-camera guiding runs,
        // so the same window used for main-camera guiding never stops anything.
        if (stopAtMs >= 0 && ProgramNowMs() >= stopAtMs && guidingLoop.externalGuidingActive)
            StopGuideCameraGuiding();
    }
    void Close() override { events.push_back("close"); }
};

class GuidingLoopsTest : public AutoguidingFixture {
protected:
    // A still sky without noise: the star stays where it is found.
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        // With no noise and a still sky, the star found in SetUp stays put, so the reference
        // position can be checked against the selected pixel.
        config.noise = false;
        return config;
    }

    void SetUp() override {
        AutoguidingFixture::SetUp();
        // Tests that take a photo set their own exposure inside TakePhoto and overwrite these two
        // fields.
        exposure.exposureUnit = 't';
        exposure.exposureValue = 5;
        const std::optional<sim::Star> star =
            GuideStarAmong(camera->StarsOnMainCamera(0), 500, 290, 70, 20, 1e9);
        // A fatal failure in SetUp keeps gtest from running the test body, so no test runs without
        // a star.
        ASSERT_TRUE(star);
        PickOnMainCamera(*star);
        const std::optional<sim::Star> guideStar = GuideStarAmong(camera->StarsOnGuider(0), 500, 290, 40, 20, 200000);
        ASSERT_TRUE(guideStar);
        // Both loops' preconditions hold by default: a star picked on the main camera and one
        // selected on the guide camera. Each refusal case clears only what it names.
        pickedStar.guideStarSelected = 1;
        // The selection is rounded to the nearest pixel; the guide-camera test expects the
        // measured reference within 1 px of this integer.
        pickedStar.selectedStarX = static_cast<int>(std::lround(guideStar->x));
        pickedStar.selectedStarY = static_cast<int>(std::lround(guideStar->y));
        // These registrations make the loops open, redraw and close the recording windows.
        // Main-camera guiding uses `infoWindow` and guide-camera guiding uses `guideWindow`.
        SetGuidingInfoWindow(&infoWindow);
        SetGuideCameraGuidingWindow(&guideWindow);
    }

    // The main camera's full-frame reads (not the 128 x 128 guiding frames).
    std::vector<sim::RecordedRequest> FullFrameReads() const {
        std::vector<sim::RecordedRequest> reads;
        // A read is full-frame when the 16-bit window width, stored at BLOCK_PARAMETERS +
        // WINDOW_WIDTH, equals SENSOR_COLUMNS. The size check keeps both bytes of that value
        // inside the request before GetUint16 reads them.
        for (const sim::RecordedRequest& r : FrameReads())
            if (r.index() == CAMERA_MAIN && r.bytes.size() > BLOCK_PARAMETERS + WINDOW_WIDTH + 1 &&
                GetUint16(r.bytes.data() + BLOCK_PARAMETERS + WINDOW_WIDTH) == SENSOR_COLUMNS)
                reads.push_back(r);
        return reads;
    }

    int Lx200Writes() const {
        int n = 0;
        // Each serial write adds 1 through the bool conversion, so the count is the number of
        // LX200 commands sent.
        for (const sim::RecordedRequest& r : Requests()) n += r.code() == CMD_SERIAL_WRITE;
        return n;
    }

    CaptionWindow infoWindow;
    CaptionWindow guideWindow;
};

TEST_F(GuidingLoopsTest, AKeyPressEndsStartAutoGuidingWithGuidingTerminated) {
    // Values unlike any the guiding would compute, so finding them again shows the loop put them
    // back.
    stars.starX = 321;  // where the star stood on the full image
    stars.starY = 123;
    // With one-second frames, a press at 5500 ms falls during the sixth frame; the loop ends
    // before a seventh is read, which gives the six reads and the 5500 to 7000 ms window below.
    ui.ScheduleKeyPress(5500);

    ASSERT_TRUE(DispatchCommand(CM_START_AUTO_GUIDING));

    EXPECT_EQ(ui.BoxTexts(), (Texts{"Guiding Terminated"}));
    EXPECT_EQ(infoWindow.events, (Texts{"open", "Guiding Info", "close"}));
    // Six frames of a second each; the press is seen before the seventh.
    EXPECT_EQ(FrameReads().size(), 6u);
    EXPECT_GE(clock.NowMs(), 5500);
    EXPECT_LT(clock.NowMs(), 7000);
    // All back as before: the focus window's corner, the star, the flags.
    EXPECT_EQ(readout.guidingFrameLeft, 184);
    EXPECT_EQ(readout.guidingFrameTop, 65);
    EXPECT_EQ(stars.starX, 321);
    EXPECT_EQ(stars.starY, 123);
    EXPECT_EQ(guidingLoop.firstGuidingFrame, 1);
    EXPECT_EQ(guidingLoop.guidingRunning, 0);
    EXPECT_EQ(guidingLoop.guidingAborted, 0);
    EXPECT_EQ(guidingLoop.guidingFrameActive, 0);
    EXPECT_EQ(display.guideFrameDisplay, 0);
    // A still sky: the star stays within the dead band, nothing is sent.
    EXPECT_EQ(Lx200Writes(), 0);
}

// One missing precondition, with the message boxes each of the two loops is expected to show for
// it.
struct RefusalCase {
    const char* name;
    char telescopeGuiding;
    std::int32_t cameraFound;
    std::int32_t starPicked;
    std::int32_t guideStarSelected;
    Texts mainCameraBoxes;
    Texts guideCameraBoxes;
};

// Lets gtest name a failing case by its `name` instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class GuidingRefusalTest : public GuidingLoopsTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the parameter overwrites its defaults, such as
        // `guideStarSelected = 1`.
        GuidingLoopsTest::SetUp();
        const RefusalCase& c = GetParam();
        settings.telescopeGuiding = c.telescopeGuiding;
        usbLink.cameraFound = c.cameraFound;
        pickedStar.starPicked = c.starPicked;
        pickedStar.guideStarSelected = c.guideStarSelected;
    }
};

TEST_P(GuidingRefusalTest, StartAutoGuidingSaysWhatIsMissingAndTakesNoFrame) {
    RunMainCameraGuiding();

    EXPECT_EQ(ui.BoxTexts(), GetParam().mainCameraBoxes);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(infoWindow.events.empty());
    EXPECT_EQ(guidingLoop.guidingFrameActive, 0);
}

TEST_P(GuidingRefusalTest, GuideCameraGuidingSaysWhatIsMissingAndClosesItsWindow) {
    RunGuideCameraGuiding();

    EXPECT_EQ(ui.BoxTexts(), GetParam().guideCameraBoxes);
    EXPECT_TRUE(Requests().empty());
    // Guide-camera guiding opens its window before checking and closes it on refusal, while
    // main-camera guiding leaves its window untouched.
    EXPECT_EQ(guideWindow.events, (Texts{"open", "close"}));
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
}

const Texts PICK_A_STAR{"You must first take an image and pick a star"};
const Texts NO_INTERFACE{"Telescope interface not set or camera not found"};

INSTANTIATE_TEST_SUITE_P(
    Missing, GuidingRefusalTest,
    ::testing::Values(RefusalCase{"NoTelescopeDrive", 'n', 1, 1, 1, PICK_A_STAR, NO_INTERFACE},
                      RefusalCase{"NoCamera", 'l', 0, 1, 1, PICK_A_STAR, NO_INTERFACE},
                      RefusalCase{"NoStarPicked", 'b', 1, 0, 0, PICK_A_STAR, PICK_A_STAR}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(GuidingLoopsTest, GuideCameraGuidingSettlesThenGuidesUntilStopGuiding) {
    // Stop Guiding is pressed at the first redraw from 20 s on; the end-time checks below allow up
    // to 3 s for that redraw.
    guideWindow.stopAtMs = 20000;

    ASSERT_TRUE(DispatchCommand(CM_START_GUIDER_GUIDING));

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(guideWindow.events, (Texts{"open", "Guiding Info - Creating Guiding Frame", "Guiding Info - stabilising",
                                         "Guiding Info", "close"}));
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
    EXPECT_EQ(guidingLoop.starLost, 0);
    EXPECT_GE(clock.NowMs(), 20000);
    EXPECT_LT(clock.NowMs(), 23000);
    // The reference is the selected star, found to a tenth.
    EXPECT_NEAR(guidingLock.refX, pickedStar.selectedStarX, 1);
    EXPECT_NEAR(guidingLock.refY, pickedStar.selectedStarY, 1);
}

TEST_F(GuidingLoopsTest, AGuideStarLostEndsGuideCameraGuidingWithoutAMessageOfItsOwn) {
    pickedStar.selectedStarX = 4;  // its box cannot lie on the frame

    RunGuideCameraGuiding();

    // Only the locator's own box, once: the start gives up at once.
    EXPECT_EQ(ui.BoxTexts(), (Texts{"Find centre failed - outside image area"}));
    // The lost-star flag is what ends the loop, with no further box of its own.
    EXPECT_EQ(guidingLoop.starLost, 1);
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
    EXPECT_EQ(guideWindow.events.back(), "close");
    EXPECT_EQ(Lx200Writes(), 0);
}

TEST_F(GuidingLoopsTest, ASelfGuidedExposureWithTheFieldSwapRemakesItsReferenceAtHalfTime) {
    TakePhoto([] {
        exposure.exposureUnit = 's';
        exposure.exposureValue = 20;
        readout.selfGuideUnit = 't';
        readout.selfGuideValue = 5;
        // Setting this flag makes the 20 s photo self-guided, with guiding frames taken at the
        // `selfGuideUnit` and `selfGuideValue` set here.
        guidingLoop.selfGuidingActive = 1;
        cameraDialog.toggleGuideFrame = 1;
    });

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(infoWindow.events, (Texts{"open", "Guiding Info - stabilising", "Guiding Info",
                                        "Guiding Info - Switching Guiding Frame", "Guiding Info", "close"}));
    // Field 1 at half time, field 2 at the end.
    const std::vector<sim::RecordedRequest> fullReads = FullFrameReads();
    // ASSERT stops the test before the two reads are indexed if fewer were made.
    ASSERT_EQ(fullReads.size(), 2u);
    EXPECT_EQ(fullReads[0].value(), READ_FIELD_1);
    EXPECT_EQ(fullReads[1].value(), READ_FIELD_2);
}

TEST_F(GuidingLoopsTest, AGuideCameraGuidedExposureGuidesThroughItAndClosesTheWindowAfterIt) {
    TakePhoto([] {
        exposure.exposureUnit = 's';
        exposure.exposureValue = 10;
        cameraDialog.guideCameraGuiding = 1;
    });

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(guideWindow.events, (Texts{"open", "Guiding Info - Creating Guiding Frame", "Guiding Info - stabilising",
                                         "Guiding Info", "close"}));
    // Guiding frames come from the guide camera, so the main camera's only full-frame read is the
    // photo itself.
    EXPECT_EQ(FullFrameReads().size(), 1u);
    // The flag is cleared once the photo is taken, so only this one exposure is guided.
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
}

}  // namespace
}  // namespace orvex::testing

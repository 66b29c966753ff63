// Every procedure that talks to the camera, run through every way the
// device can fail: the user is told, the window keeps being pumped, the
// pictures stay as they were, guiding ends cleanly, the procedure ends by
// itself, and once the device is back a photo can be taken again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autoguiding/AutoguidingFixture.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuideCameraTraining.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/MainCameraGuiding.h"
#include "autoguiding/MainCameraTraining.h"
#include "base/ModelessWindow.h"
#include "camera/ExposureSettings.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeControl.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FocusMode.h"
#include "settings/SettingsFile.h"
#include "sim/DeviceFault.h"

namespace orvex::testing {
namespace {

using sim::DeviceFault;

const std::string TIMED_OUT = "Error 110 trying to read ORVEXIO data from USB\n";
const std::string WRITE_FAILED = "Could not write ORVEXIO Output - try rebooting USB device";

// Presses "Stop Guiding" of the guide camera's guiding window at `stopAtMs`.
class StoppingWindow final : public ModelessWindow {
public:
    std::int64_t stopAtMs = 20000;
    void Open() override {}
    void Refresh() override {
        if (ProgramNowMs() >= stopAtMs && guidingLoop.externalGuidingActive) StopGuideCameraGuiding();
    }
    void Close() override {}
};

struct Fault {
    const char* name;
    DeviceFault fault;
    std::string firstMessage;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

struct Procedure {
    const char* name;
    // The procedure; for the camera command, what the user sets in its
    // dialog before "Take Photo".
    std::function<void()> run;
    bool cameraCommand;
    // The longest wait of its own in which the procedure dispatches nothing
    // (a guide exposure, a telescope's answer, the settling after a move):
    // no failing transfer may leave the window longer without a pump.
    std::int64_t ownQuietMs;
};

void PrintTo(const Procedure& procedure, std::ostream* out) { *out << procedure.name; }

class ProceduresUnderFaultsTest : public AutoguidingFixture,
                                  public ::testing::WithParamInterface<std::tuple<Fault, Procedure>> {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        config.noise = false;
        config.fullFrameReadoutMs = 2500;
        return config;
    }

    void SetUp() override {
        AutoguidingFixture::SetUp();
        exposure.exposureUnit = 't';
        exposure.exposureValue = 5;
        settings.mainCameraTrainingTime = 1;
        settings.guiderTrainingTime = 1;
        const std::optional<sim::Star> star = GuideStarAmong(camera->StarsOnMainCamera(0), 500, 290, 70, 20, 1e9);
        ASSERT_TRUE(star);
        PickOnMainCamera(*star);
        const std::optional<sim::Star> guideStar = GuideStarAmong(camera->StarsOnGuider(0), 500, 290, 40, 20, 200000);
        ASSERT_TRUE(guideStar);
        pickedStar.guideStarSelected = 1;
        pickedStar.selectedStarX = static_cast<int>(std::lround(guideStar->x));
        pickedStar.selectedStarY = static_cast<int>(std::lround(guideStar->y));
        guideCamera.guiderImage = images.guiderFrameA.data();
        SetGuideCameraGuidingWindow(&guideWindow);
        // The settings file is there, as after start-up: the camera command
        // reads it again when it has to find a lost camera.
        ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
        // A user who gives up on a procedure that goes on by itself.
        ui.ScheduleKeyPress(30000);
        ui.ScheduleMousePress(30000, MouseButton::Left);
    }

    std::int64_t LongestPumpGap() const {
        std::int64_t previous = 0, longest = 0;
        for (std::int64_t t : ui.pumpTimes) {
            longest = std::max(longest, t - previous);
            previous = t;
        }
        return longest;
    }

    // The frames the automatic save wrote.
    int SavedFrames() const {
        const std::filesystem::path folder = Mapped("c:\\AUTOSAVE");
        if (!std::filesystem::is_directory(folder)) return 0;
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.path().extension() == ".FIT";
        return n;
    }

    StoppingWindow guideWindow;
};

TEST_P(ProceduresUnderFaultsTest, TheUserIsToldTheWindowLivesThePicturesStayAndALaterPhotoWorks) {
    const auto& [fault, procedure] = GetParam();
    images.mainImage.fill(1234);
    images.guiderFrameA.fill(4321);
    camera->SetFault(fault.fault);

    if (procedure.cameraCommand) TakePhoto(procedure.run);
    else procedure.run();

    const std::vector<std::string> texts = ui.BoxTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), fault.firstMessage);
    EXPECT_LE(LongestPumpGap(), procedure.ownQuietMs);
    EXPECT_TRUE(std::all_of(images.mainImage.begin(), images.mainImage.end(), [](auto v) { return v == 1234; }));
    EXPECT_TRUE(std::all_of(images.guiderFrameA.begin(), images.guiderFrameA.end(), [](auto v) { return v == 4321; }));
    EXPECT_EQ(guidingLoop.guidingRunning, 0);
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
    EXPECT_EQ(guidingLoop.guidingFrameActive, 0);
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(SavedFrames(), 0) << "a frame that was never read was saved";

    camera->SetFault(DeviceFault::None);
    ui.boxes.clear();
    const std::size_t readsBefore = FrameReads().size();
    TakePhoto([] {
        exposure.exposureUnit = 't';
        exposure.exposureValue = 5;
        guidingLoop.selfGuidingActive = 0;
        cameraDialog.guideCameraGuiding = 0;
        cameraDialog.autoSaveImage = 1;
    });
    EXPECT_EQ(SavedFrames(), 1);
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    EXPECT_EQ(FrameReads().size(), readsBefore + 1);
    EXPECT_FALSE(std::all_of(images.mainImage.begin(), images.mainImage.end(), [](auto v) { return v == 1234; }));
}

const Fault FAULTS[] = {
    {"Silent", DeviceFault::Silent, TIMED_OUT},
    {"ShortReplies", DeviceFault::ShortReplies, TIMED_OUT},
    {"Unplugged", DeviceFault::Unplugged, WRITE_FAILED},
};

const Procedure PROCEDURES[] = {
    {"TakePhoto",
     [] {
         exposure.exposureUnit = 's';
         exposure.exposureValue = 10;
         cameraDialog.autoSaveImage = 1;
     },
     true, 1000},
    {"FocusMode", [] { RunFocusMode(); }, false, 1000 + 100},  // a second to settle between frames
    {"MainCameraTraining", [] { TrainMainCamera(); }, false, 5000},
    {"GuideCameraTraining", [] { TrainGuideCamera(); }, false, 5000},
    {"StartAutoGuiding", [] { RunMainCameraGuiding(); }, false, 1000},
    {"GuideCameraGuiding", [] { RunGuideCameraGuiding(); }, false, 1000 + 100},  // a guide exposure
    {"SelfGuidedPhoto",
     [] {
         exposure.exposureUnit = 's';
         exposure.exposureValue = 20;
         readout.selfGuideUnit = 't';
         readout.selfGuideValue = 5;
         guidingLoop.selfGuidingActive = 1;
         cameraDialog.autoSaveImage = 1;
     },
     true, 1000},
    {"TelescopeGoto", [] { GotoCatalogue('m', 31); }, false, 1000},
};

INSTANTIATE_TEST_SUITE_P(
    AllFaults, ProceduresUnderFaultsTest, ::testing::Combine(::testing::ValuesIn(FAULTS), ::testing::ValuesIn(PROCEDURES)),
    [](const ::testing::TestParamInfo<std::tuple<Fault, Procedure>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

using FaultsTest = ProceduresUnderFaultsTest;

// The cable pulled while the camera reads a frame out: the user is told the
// device is gone, the picture on screen stays, and the camera is found again
// by the next photo once it is back.
TEST_F(FaultsTest, ADeviceDroppedWhileAFrameReadsOutKeepsThePictureAndIsFoundByTheNextPhoto) {
    images.mainImage.fill(1234);
    camera->SetFault(DeviceFault::DropMidFrame);
    TakePhoto([] {
        exposure.exposureUnit = 's';
        exposure.exposureValue = 2;
    });
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Error 19 trying to read ORVEXIO data from USB\n"});
    EXPECT_TRUE(std::all_of(images.mainImage.begin(), images.mainImage.end(), [](auto v) { return v == 1234; }));
    EXPECT_EQ(usbLink.cameraFound, 0);

    camera->SetFault(DeviceFault::None);
    ui.boxes.clear();
    TakePhoto([] {});
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(usbLink.cameraFound, 1);
    EXPECT_FALSE(std::all_of(images.mainImage.begin(), images.mainImage.end(), [](auto v) { return v == 1234; }));
}

// Noise on a serial line is the telescope's (or the wheel's) to answer for:
// the link passes the telescope's bytes on, and noise on the other port
// never reaches the telescope's reply.
TEST_F(FaultsTest, NoiseOnTheWheelsPortNeverReachesTheTelescopesReplyAndNoiseOnItsOwnPortEndsTheGoto) {
    camera->SetFault(DeviceFault::GarbageOnSecondPort);
    GotoCatalogue('m', 31);
    const std::string clean = ScopeInfoText();
    EXPECT_FALSE(clean.empty());

    camera->SetFault(DeviceFault::GarbageOnTelescopePort);
    const std::int64_t start = clock.NowMs();
    GotoCatalogue('m', 31);
    EXPECT_LT(clock.NowMs() - start, 1000);  // the goto's own waits: nobody waits for a '#'
    EXPECT_NE(ScopeInfoText(), clean);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing

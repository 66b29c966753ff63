// Guiding goes on while the user works: guide-camera guiding started by
// "Start Guiding" keeps taking frames and sending pulses while a modal
// dialog opened from its pump (the camera dialog) is up, with the real
// windows and the simulated camera and mount behind them.

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingWindows.h"
#include "camera/GuideCameraSettings.h"
#include "camera/UsbLink.h"
#include "gui/GuiSupport.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/NestedLoopStep.h"
#include "sequencer/qt/CameraDialog.h"
#include "sim/CameraDevice.h"
#include "sim/SimDevice.h"

namespace orvex::testing {
namespace {

class GuidingInDialogsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        SetProgramClock(&clock);
        camera = std::make_unique<sim::CameraDevice>(clock, sim::SimConfig{});
        device = std::make_unique<sim::SimDevice>(*camera);
        SetProgramDevice(device.get());
        ASSERT_EQ(FindCamera(), FindResult::Ok);
    }

    void TearDown() override {
        SetProgramDevice(nullptr);
        SetProgramClock(nullptr);
        MainWindowFixture::TearDown();
    }

    // Guiding as the guide camera dialog leaves it: an LX200 connected,
    // half-second frames and the brightest star well inside the frame
    // selected.
    void PrepareGuideCameraGuiding() {
        settings.telescopeGuiding = 'l';
        telescopeLink.telescopeConnected = 1;
        telescopeLink.telescopePort = sim::SimConfig{}.telescope.telescopePort;
        guideCamera.guiderExposureUnit = 't';
        guideCamera.guiderExposureValue = 5;
        for (const sim::Star& star : camera->StarsOnGuider(clock.NowMs())) {  // brightest first
            if (star.x < 40 || star.y < 40 || star.x > 460 || star.y > 250) continue;
            pickedStar.guideStarSelected = 1;
            pickedStar.selectedStarX = static_cast<int>(std::lround(star.x));
            pickedStar.selectedStarY = static_cast<int>(std::lround(star.y));
            break;
        }
        ASSERT_TRUE(pickedStar.guideStarSelected);
    }

    // Guide pulses the telescope received: each ends with a stop ("#:Qe#").
    std::size_t Pulses() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < camera->record().size(); ++i)
            n += camera->record()[i].ParameterText().find("#:Q") != std::string::npos;
        return n;
    }

    VirtualClock clock;
    std::unique_ptr<sim::CameraDevice> camera;
    std::unique_ptr<sim::SimDevice> device;
};

TEST_F(GuidingInDialogsTest, GuideCameraGuidingGoesOnWhileTheCameraDialogIsOpen) {
    OpenMainWindow();
    PrepareGuideCameraGuiding();
    constexpr int FRAMES_WHILE_OPEN = 5;
    struct WhileOpen {
        std::int32_t framesAtOpen = -1, framesAtClose = -1;
        std::size_t pulsesAtOpen = 0, pulsesAtClose = 0;
        int polls = 0;
    } seen;

    // Once guiding has started, the user opens the camera dialog from the
    // menu (the loop's pump dispatches it) and, after a while, closes it.
    // Two timers: Qt does not fire a timer again while its own slot runs,
    // and the opener's runs until the dialog has closed.
    QTimer opener, closer;
    bool opened = false;
    int ticks = 0;
    QObject::connect(&opener, &QTimer::timeout, [&] {
        if (!opened && ++ticks > 3000) StopGuideCameraGuiding();  // never left guiding for ever
        // Not in the middle of a guiding step (a transfer's paint-only
        // pump), where a user's menu choice would wait for the step's end.
        if (opened || !NestedLoopStepWaiting() || guidingRecord.frames < 5) return;
        opened = true;
        action(CM_CAMERA_INTERFACE)->trigger();
        StopGuideCameraGuiding();
    });
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<TSXDialog*>(QApplication::activeModalWidget());
        if (!shown || seen.framesAtClose >= 0) return;
        if (seen.framesAtOpen < 0) {
            seen.framesAtOpen = guidingRecord.frames;
            seen.pulsesAtOpen = Pulses();
        }
        if (guidingRecord.frames - seen.framesAtOpen >= FRAMES_WHILE_OPEN || ++seen.polls > 2000) {
            seen.framesAtClose = guidingRecord.frames;
            seen.pulsesAtClose = Pulses();
            shown->reject();
        }
    });
    opener.start(10);
    closer.start(10);

    RunGuideCameraGuiding();

    EXPECT_TRUE(opened);
    EXPECT_EQ(guidingLoop.starLost, 0);
    ASSERT_GE(seen.framesAtOpen, 0) << "the camera dialog did not open";
    EXPECT_GE(seen.framesAtClose - seen.framesAtOpen, FRAMES_WHILE_OPEN);
    EXPECT_GT(seen.pulsesAtClose, seen.pulsesAtOpen);
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
}

}  // namespace
}  // namespace orvex::testing

// The camera link against a device that misbehaves: late replies and bytes
// too many never shift a later reply onto the wrong request, every transfer
// ends by its own deadline however the device paces its bytes, the window
// is pumped while it waits, and a failed read leaves the picture as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "camera/CameraRequests.h"
#include "camera/CommandBlock.h"
#include "camera/ExposureFixture.h"
#include "camera/ExposureSettings.h"
#include "camera/GuiderExposure.h"
#include "camera/MainExposure.h"
#include "camera/ReadoutState.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "imaging/ImageStore.h"
#include "platform/ScriptedUi.h"
#include "platform/TransferWait.h"
#include "platform/Ui.h"
#include "sim/DeviceFault.h"

namespace orvex::testing {
namespace {

using Texts = std::vector<std::string>;
using sim::DeviceFault;

const std::string TIMED_OUT = "Error 110 trying to read ORVEXIO data from USB\n";
const std::string GONE = "Error 19 trying to read ORVEXIO data from USB\n";
const std::string WRITE_FAILED = "Could not write ORVEXIO Output - try rebooting USB device";
// The simulated telescope's right ascension at its start position.
const char* HOME_RA = "05:30.0";

class LinkFaultsTest : public ExposureFixture {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        config.fullFrameReadoutMs = 2500;  // as the daemon reads out
        return config;
    }

    // The telescope's answer to "#:GR#" as the program reads it.
    std::string AskTelescopeForRa() {
        SerialWrite(Config().telescope.telescopePort, "#:GR#", 5);
        SerialRead(Config().telescope.telescopePort);
        return usbLink.telescopeReply.data();
    }

    // The longest stretch between two pumps of the window from `fromMs` on.
    std::int64_t LongestPumpGapSince(std::int64_t fromMs) {
        std::int64_t previous = fromMs, longest = 0;
        for (std::int64_t t : ui.pumpTimes) {
            if (t < fromMs) continue;
            longest = std::max(longest, t - previous);
            previous = t;
        }
        return std::max(longest, clock.NowMs() - previous);
    }
};

// A frame the device withheld comes late, after the read gave up on it. It
// must not be taken as the telescope's answer: the telescope is asked, and
// answers, as if nothing had happened, and the next frame is a frame.
TEST_F(LinkFaultsTest, AFrameWithheldUntilTheDeviceWakesIsNeverReadAsTheTelescopesReply) {
    exposure.exposureMs = 100;
    camera->SetFault(DeviceFault::Silent);
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::ReadFailed);
    EXPECT_EQ(ui.BoxTexts(), Texts{TIMED_OUT});

    camera->SetFault(DeviceFault::None);  // the withheld frame is on its way now
    EXPECT_EQ(AskTelescopeForRa(), HOME_RA);
    images.mainImage.fill(0);
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::Ok);
    const std::uint16_t* firstRow = images.mainImage.data() + FRAME_MARGIN_WORDS;
    EXPECT_TRUE(std::all_of(firstRow, firstRow + SENSOR_COLUMNS, [](std::uint16_t v) { return v >= 900; }))
        << "a frame of sky and bias, not telescope text";
    EXPECT_EQ(ui.BoxTexts(), Texts{TIMED_OUT});
}

// A device far slower than a camera reads out: its frame is still to come
// when the telescope is asked, and would come first on the same connection.
class SlowDeviceTest : public LinkFaultsTest {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = LinkFaultsTest::Config();
        config.fullFrameReadoutMs = 20000;
        return config;
    }
};

TEST_F(SlowDeviceTest, AFrameStillOnItsWayIsNeverReadAsTheTelescopesReply) {
    exposure.exposureMs = 100;
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::ReadFailed);
    EXPECT_EQ(clock.NowMs(), 100 + 3000 + 1500);
    EXPECT_EQ(AskTelescopeForRa(), HOME_RA);
    EXPECT_EQ(ui.BoxTexts(), Texts{TIMED_OUT});
}

TEST_F(LinkFaultsTest, BytesAReplyHadTooManyAreDroppedAndTheNextReplyIsTheTelescopes) {
    camera->SetFault(DeviceFault::ExtraBytes);
    EXPECT_EQ(AskTelescopeForRa(), HOME_RA);
    camera->SetFault(DeviceFault::None);
    EXPECT_EQ(AskTelescopeForRa(), HOME_RA);
    EXPECT_TRUE(ui.boxes.empty());
}

// A device that trickles a byte every 1.5 s would stretch a 33-byte serial
// read to 49.5 s if each wait for a byte had its own time-out.
TEST_F(LinkFaultsTest, ATricklingTelescopeReplyFailsOneAndAHalfSecondsAfterItWasAskedFor) {
    camera->SetFault(DeviceFault::Trickle);
    const std::int64_t asked = clock.NowMs();
    SerialRead(Config().telescope.telescopePort);
    EXPECT_EQ(clock.NowMs() - asked, 1500);
    EXPECT_EQ(ui.BoxTexts(), Texts{TIMED_OUT});
    EXPECT_STREQ(usbLink.telescopeReply.data(), "");
}

struct SilentRead {
    const char* name;
    std::int32_t exposureMs;  // governs the main camera's reads
    LinkResult (*read)();
    std::int64_t limitMs;
};

// A silent device is given up on after what the request legitimately takes
// (the camera's delay, the readout) and a margin, and the window is pumped
// all the while: a 0.1 s frame never costs 70 s of a frozen window.
TEST_F(LinkFaultsTest, ASilentDeviceIsGivenUpOnAfterWhatWasAskedPlusAMarginWithTheWindowAlive) {
    const SilentRead cases[] = {
        {"full frame, 1 s camera-timed", 1000, [] { return ReadMainFrame(images.mainImage); }, 1000 + 3000 + 1500},
        {"full frame, 0.1 s", 100, [] { return ReadMainFrame(images.mainImage); }, 100 + 3000 + 1500},
        {"full frame after a 10 s exposure", 10000, [] { return ReadMainFrame(images.mainImage); }, 3000 + 1500},
        {"focus window, 0.1 s", 100, [] { return ReadFocusWindow(images.mainImage); }, 100 + 338 + 1500},
        {"guide camera frame", 0, [] { return ReadGuider(); }, 1500 + 1500},
    };
    camera->SetFault(DeviceFault::Silent);
    for (const SilentRead& c : cases) {
        ui.boxes.clear();
        exposure.exposureMs = c.exposureMs;
        const std::int64_t start = clock.NowMs();
        EXPECT_EQ(c.read(), LinkResult::ReadFailed) << c.name;
        EXPECT_EQ(clock.NowMs() - start, c.limitMs) << c.name;
        EXPECT_EQ(ui.BoxTexts(), Texts{TIMED_OUT}) << c.name;
        EXPECT_LE(LongestPumpGapSince(start), TRANSFER_SLICE_MS) << c.name;
    }
}

TEST_F(LinkFaultsTest, ReadsThatFailLeaveTheirPicturesAsTheyWere) {
    for (DeviceFault fault : {DeviceFault::Silent, DeviceFault::ShortReplies}) {
        camera->SetFault(fault);
        images.mainImage.fill(1234);
        images.guiderFrameA.fill(4321);
        guideCamera.guiderImage = images.guiderFrameA.data();
        exposure.exposureMs = 100;
        EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::ReadFailed);
        EXPECT_EQ(ReadFocusWindow(images.mainImage), LinkResult::ReadFailed);
        EXPECT_EQ(GuiderExposure(), LinkResult::ReadFailed);
        EXPECT_TRUE(std::all_of(images.mainImage.begin(), images.mainImage.end(), [](auto v) { return v == 1234; }));
        EXPECT_TRUE(
            std::all_of(images.guiderFrameA.begin(), images.guiderFrameA.end(), [](auto v) { return v == 4321; }));
    }
}

// The cable pulled: one message, not one for every request that follows;
// the camera counts as not found, so the next camera command looks for it,
// and finds it once it is back.
TEST_F(LinkFaultsTest, APulledCableIsReportedOnceAndTheCameraIsFoundAgainWhenItIsBack) {
    camera->SetFault(DeviceFault::Unplugged);
    StartMainExposure();
    exposure.exposureMs = 100;
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::CameraLost);
    EXPECT_EQ(AskTelescopeForRa(), "");
    EXPECT_EQ(ui.BoxTexts(), Texts{WRITE_FAILED});
    EXPECT_EQ(usbLink.cameraFound, 0);
    EXPECT_TRUE(CameraLost());

    camera->SetFault(DeviceFault::None);
    ASSERT_EQ(FindCamera(), FindResult::Ok);
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::Ok);
    EXPECT_EQ(AskTelescopeForRa(), HOME_RA);
    EXPECT_EQ(ui.BoxTexts(), Texts{WRITE_FAILED});
}

TEST_F(LinkFaultsTest, ADeviceDroppedHalfwayThroughAFrameFailsTheReadAsGone) {
    camera->SetFault(DeviceFault::DropMidFrame);
    exposure.exposureMs = 1000;
    const std::int64_t start = clock.NowMs();
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::ReadFailed);
    EXPECT_EQ(clock.NowMs() - start, 1000 + 1250);  // the delay, then half the readout
    EXPECT_EQ(ui.BoxTexts(), Texts{GONE});
    EXPECT_TRUE(CameraLost());
}

// Runs `onPump` from the first pump of the window: a command the user starts
// while a transfer waits.
class CommandInPumpUi final : public Ui {
public:
    CommandInPumpUi(ScriptedUi& inner, std::function<void()> onPump) : inner_(inner), onPump_(std::move(onPump)) {}
    int MessageBox(const std::string& c, const std::string& t, BoxIcon i) override { return inner_.MessageBox(c, t, i); }
    void Beep() override { inner_.Beep(); }
    CursorShape SetCursor(CursorShape shape) override { return inner_.SetCursor(shape); }
    void OpenProgress(const std::string& caption) override { inner_.OpenProgress(caption); }
    void SetProgress(int position) override { inner_.SetProgress(position); }
    void CloseProgress() override { inner_.CloseProgress(); }
    void RepaintMainWindow() override { inner_.RepaintMainWindow(); }
    void SetMainCaption(const std::string& caption) override { inner_.SetMainCaption(caption); }
    bool LoadDisplayBitmap(const std::string& path) override { return inner_.LoadDisplayBitmap(path); }
    void ShowDisplayPicture(const DisplayPicture& picture) override { inner_.ShowDisplayPicture(picture); }
    void AdjustScroller() override { inner_.AdjustScroller(); }
    void MovePointerBy(int dx, int dy) override { inner_.MovePointerBy(dx, dy); }
    FileDialogResult FileDialog(const FileDialogOptions& options) override { return inner_.FileDialog(options); }
    DialogResult RunModal(const ModalRequest& request) override { return inner_.RunModal(request); }
    PumpResult PumpMessages() override {
        if (onPump_) std::exchange(onPump_, nullptr)();
        return inner_.PumpMessages();
    }

private:
    ScriptedUi& inner_;
    std::function<void()> onPump_;
};

// The window is pumped while a frame reads out, so a telescope button may
// be pressed then. Its request must not go out in the middle of the frame's:
// the two replies would be taken for each other.
TEST_F(LinkFaultsTest, ARequestMadeWhileAFrameReadsOutIsNotSentAndTheFrameIsRead) {
    LinkResult nested = LinkResult::Ok;
    CommandInPumpUi commandUi(ui, [&] {
        SerialWrite(Config().telescope.telescopePort, "#:GR#", 5);
        nested = Exchange(COMMAND_BLOCK_BYTES, SERIAL_REPLY_BYTES, ReplyTimeLimitMs(SERIAL_REPLY_BYTES, 0));
    });
    SetUi(&commandUi);
    exposure.exposureMs = 1000;
    images.mainImage.fill(0);
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::Ok);
    SetUi(&ui);
    EXPECT_EQ(nested, LinkResult::Busy);
    EXPECT_GE(images.mainImage[FRAME_MARGIN_WORDS], 900);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(AskTelescopeForRa(), HOME_RA);
}

}  // namespace
}  // namespace orvex::testing

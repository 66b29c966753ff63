// The camera requests as bytes on the wire, their replies, and the messages
// of failed transfers.

#include <gtest/gtest.h>

#include <cerrno>

#include "camera/CameraRequests.h"
#include "camera/CameraLinkFixture.h"
#include "camera/UsbLink.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every test here starts with the camera already found and discovery's requests cleared from the
// record, so LastRequest sees only what the test itself sent.
class CameraRequestsTest : public CameraLinkFixture {
protected:
    void SetUp() override {
        CameraLinkFixture::SetUp();
        FindSimulatedCamera();
    }
};

TEST_F(CameraRequestsTest, HeaderOnlyRequestsHaveTheirExactBytes) {
    struct Case {
        const char* name;
        // A plain function pointer only takes captureless lambdas, so each case drives the link
        // through globals such as usbLink.
        void (*send)();
        Bytes bytes;
    };
    const Case cases[] = {
        {"clear main partial", [] { ClearSensor(CAMERA_MAIN, CLEAR_PARTIAL); }, {0x40, 0x01, 0x08, 0, 0, 0, 0, 0}},
        {"clear main full", [] { ClearSensor(CAMERA_MAIN, CLEAR_FULL); }, {0x40, 0x01, 0x00, 0, 0, 0, 0, 0}},
        {"clear guider full", [] { ClearSensor(CAMERA_GUIDER, CLEAR_FULL); }, {0x40, 0x01, 0x00, 0, 0x01, 0, 0, 0}},
        {"guide port north",
         [] {
             // The guide-port bits travel as the third byte of the header, so 4 here gives 0x04 on
             // the wire.
             usbLink.guidePortBits = 4;
             SendGuidePort();
         },
         {0x40, 0x09, 0x04, 0, 0, 0, 0, 0}},
        {"guide port off",
         [] {
             usbLink.guidePortBits = 0;
             SendGuidePort();
         },
         {0x40, 0x09, 0x00, 0, 0, 0, 0, 0}},
    };
    // The record is not cleared between cases; LastRequest reads its newest entry, so each case
    // checks only its own request.
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(LastRequest(), c.bytes) << c.name;
    }
    // An empty box list shows that no transfer reported a failure.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CameraRequestsTest, GuidePortBitsMoveTheMountWhileSet) {
    usbLink.guidePortBits = 2;  // south: the Dec gears start taken up that way
    SendGuidePort();
    // The mount moves only while bits are set: 2000 ms south and then 5000 ms off must leave y at
    // exactly 2 seconds times the guide rate.
    clock.Advance(2000);
    usbLink.guidePortBits = 0;
    SendGuidePort();
    clock.Advance(5000);
    EXPECT_NEAR(camera->mount().PositionAt(clock.NowMs()).y,
                2.0 * camera->config().mount.guideRatePxPerSec, 1e-9);
}

TEST_F(CameraRequestsTest, FullFrameReadSendsTheWindowBlockAndTakes290000Bytes) {
    EXPECT_EQ(ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_MAIN, FULL_FRAME_WINDOW), LinkResult::Ok);
    // Header byte 6 gives a 10-byte window block; 0xF4,0x01 is 500 and 0x22,0x01 is 290, so the
    // reply is 500 x 290 x 2 = 290000 bytes.
    EXPECT_EQ(LastRequest(), (Bytes{0x40, 0x03, 0x03, 0, 0, 0, 10, 0,  //
                                    0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1}));
    // Zero pending bytes means the program took the whole reply.
    EXPECT_EQ(camera->PendingReplyBytes(), 0u);
    EXPECT_TRUE(ui.boxes.empty());
    // Little-endian pixels: the sky background sits just above the bias.
    std::uint16_t first = static_cast<std::uint16_t>(linkBuffers.replyBuffer[0] | linkBuffers.replyBuffer[1] << 8);
    EXPECT_GT(first, 900);
    EXPECT_LT(first, 1200);
}

TEST_F(CameraRequestsTest, TimedFocusWindowReadCarriesItsDelayAndWaitsOnTheCamera) {
    ReadWindow focus{184, 65, FOCUS_WINDOW_SIZE, FOCUS_WINDOW_SIZE, 1, 1};
    std::int64_t start = clock.NowMs();
    EXPECT_EQ(ReadCameraWindowTimed(READ_FIELD_2, focus, 1000), LinkResult::Ok);
    EXPECT_EQ(LastRequest(), (Bytes{0x40, 0x02, 0x02, 0, 0, 0, 14, 0,  //
                                    184, 0, 65, 0, 128, 0, 128, 0, 1, 1, 0xE8, 0x03, 0, 0}));
    // The camera holds its reply for the delay, so the virtual clock moves by exactly 1000 ms.
    EXPECT_EQ(clock.NowMs(), start + 1000);
    EXPECT_EQ(camera->PendingReplyBytes(), 0u);  // 32768 bytes were taken
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CameraRequestsTest, GuiderReadTakesOneBytePerPixel) {
    EXPECT_EQ(ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_GUIDER, FULL_FRAME_WINDOW), LinkResult::Ok);
    // Header byte 4 selects the camera, here 1 for the guider.
    EXPECT_EQ(LastRequest()[4], 1);
    EXPECT_EQ(ReplyBytesFor(CAMERA_GUIDER, FULL_FRAME_WINDOW), GUIDER_FRAME_BYTES);
    EXPECT_EQ(ReplyBytesFor(CAMERA_MAIN, FULL_FRAME_WINDOW), FULL_FRAME_BYTES);
    EXPECT_EQ(camera->PendingReplyBytes(), 0u);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CameraRequestsTest, FailedTransfersAreReportedAndTheCallerGoesOn) {
    // A marked byte shows that a failed read leaves the buffer untouched.
    linkBuffers.replyBuffer[0] = 0x5A;
    device->failReadsWithError = ETIMEDOUT;
    EXPECT_EQ(ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_MAIN, FULL_FRAME_WINDOW), LinkResult::ReadFailed);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Error 110 trying to read ORVEXIO data from USB\n"});
    EXPECT_EQ(linkBuffers.replyBuffer[0], 0x5A);  // stale contents stay

    // Emptying the boxes lets the next check see only the write failure's message.
    ui.boxes.clear();
    device->failWritesWithError = EIO;
    ClearSensor(CAMERA_MAIN, CLEAR_FULL);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Could not write ORVEXIO Output - try rebooting USB device"});
}

}  // namespace
}  // namespace orvex::testing

// The simulated camera device as the link sees it: requests in, replies of
// the right size and order out, timed reads waiting on the clock, the
// record of every request.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "camera/CommandBlock.h"
#include "platform/Clock.h"
#include "sim/CameraDevice.h"

namespace orvex::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds an 8-byte header, with 0x40 in byte 0 and the code in byte 1. value, index and length go
// through PutUint16 at offsets 2, 4 and 6, and the parameters follow. The length field is set by
// the caller: for a serial read it is the reply size, not a parameter count.
Bytes Request(std::uint8_t code, std::uint16_t value, std::uint16_t index, std::uint16_t length,
              const Bytes& parameters = {}) {
    Bytes bytes(8 + parameters.size());
    PutUint16(bytes.data() + 2, value);
    PutUint16(bytes.data() + 4, index);
    PutUint16(bytes.data() + 6, length);
    bytes[0] = 0x40;
    bytes[1] = code;
    std::copy(parameters.begin(), parameters.end(), bytes.begin() + 8);
    return bytes;
}

Bytes Window(std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h) {
    // Each 16-bit value is split low byte first, followed by two bytes of 1. That makes 10 bytes,
    // matching the length of 10 that the reads pass.
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(y),
            static_cast<std::uint8_t>(y >> 8), static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8), 1, 1};
}

Bytes TimedWindow(std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h, std::uint32_t delay) {
    Bytes block = Window(x, y, w, h);
    // The 32-bit delay is appended low byte first, giving 14 bytes for the length of 14 in timed
    // reads.
    for (int i = 0; i < 4; ++i) block.push_back(static_cast<std::uint8_t>(delay >> (8 * i)));
    return block;
}

class CameraDeviceTest : public ::testing::Test {
protected:
    // clock is declared before camera, so it is built first and is ready when the camera is
    // constructed with it.
    CameraDeviceTest() : camera(clock, Config()) {}
    static SimConfig Config() {
        SimConfig config = SimConfig::Still();
        config.fullFrameReadoutMs = 2000;
        return config;
    }
    bool Send(const Bytes& bytes) { return camera.Write(bytes.data(), bytes.size()); }

    VirtualClock clock;
    CameraDevice camera;
};

TEST_F(CameraDeviceTest, ReadsReplyWithTheirSizesAndAreReadyAfterTheirReadoutTime) {
    struct Case {
        const char* name;
        Bytes request;
        std::size_t replyBytes;
        std::int64_t elapsedMs;
    };
    // Pixel reads reply 2 bytes per pixel. 500 × 290 gives 290000 bytes in 2000 ms, and the 128 ×
    // 128 window gives 32768 bytes in 225 ms. Index 1 gives half the bytes in half the time. Timed
    // reads add their delay: 1000 + 2000 = 3000 ms, and 300 + 225 = 525 ms. A zero-width or
    // 1000-wide window gives no reply.
    const Case cases[] = {
        {"full frame", Request(CMD_READ, 3, 0, 10, Window(0, 0, 500, 290)), 290000, 2000},
        {"focus window", Request(CMD_READ, 3, 0, 10, Window(184, 65, 128, 128)), 32768, 225},
        {"guide camera", Request(CMD_READ, 3, 1, 10, Window(0, 0, 500, 290)), 145000, 1000},
        {"timed full frame", Request(CMD_READ_TIMED, 3, 0, 14, TimedWindow(0, 0, 500, 290, 1000)), 290000, 3000},
        {"timed window", Request(CMD_READ_TIMED, 2, 0, 14, TimedWindow(184, 65, 128, 128, 300)), 32768, 525},
        {"start-up form", Request(CMD_READ_TIMED, 3, 0, 0), 0, 0},
        {"empty window", Request(CMD_READ, 3, 0, 10, Window(0, 0, 0, 290)), 0, 0},
        {"oversized window", Request(CMD_READ, 3, 0, 10, Window(0, 0, 1000, 290)), 0, 0},
        {"serial read", Request(CMD_SERIAL_READ, 0, 0, 33), 33, 0},
        {"status read", Request(CMD_SERIAL_READ, 0, 1, 1), 1, 0},
        {"clear", Request(CMD_CLEAR, 0, 0, 0), 0, 0},
        {"unknown code", Request(77, 0, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        std::int64_t start = clock.NowMs();
        EXPECT_TRUE(Send(c.request)) << c.name;
        EXPECT_EQ(camera.PendingReplyBytes(), c.replyBytes) << c.name;
        EXPECT_EQ(clock.NowMs(), start) << c.name;  // whoever carries the reply waits for it
        if (c.replyBytes > 0) {
            EXPECT_EQ(camera.ReplyReadyAtMs() - start, c.elapsedMs) << c.name;
        }
        EXPECT_EQ(camera.record().back().timeMs, start) << c.name;
        // Taking the reply clears it before the next case.
        camera.TakeReply();
    }
}

TEST_F(CameraDeviceTest, ReplyIsReadInPiecesAndAShortReadFails) {
    // A 10 × 10 window gives 200 bytes. After reads of 150 and then 50, the reply is used up, so a
    // further 1-byte read fails.
    Send(Request(CMD_READ, 3, 0, 10, Window(0, 0, 10, 10)));
    Bytes out(200);
    EXPECT_TRUE(camera.Read(out.data(), 150));
    EXPECT_TRUE(camera.Read(out.data(), 50));
    EXPECT_FALSE(camera.Read(out.data(), 1));
    Send(Request(CMD_READ, 3, 0, 10, Window(0, 0, 10, 10)));
    // Asking for 201 of 200 bytes fails and drops the whole reply.
    EXPECT_FALSE(camera.Read(out.data(), 201));
    EXPECT_EQ(camera.PendingReplyBytes(), 0u);
}

TEST_F(CameraDeviceTest, WritesThatAreNoCommandBlockFailButAreRecorded) {
    // Three bytes are shorter than a header, and 0x41 is not the 0x40 that Request puts first.
    // Both writes fail, yet both are recorded.
    EXPECT_FALSE(Send({0x40, 0x01, 0}));
    EXPECT_FALSE(Send({0x41, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(camera.record().size(), 2u);
}

TEST_F(CameraDeviceTest, TimedReadIntegratesUntilTheEndOfItsDelay) {
    SimConfig quiet = Config();
    quiet.noise = false;
    // With noise and hot pixels off, the pixel value depends only on the integration time.
    quiet.sensor.hotPixelCount = 0;
    CameraDevice still(clock, quiet);
    still.Write(Request(CMD_CLEAR, CLEAR_FULL, 0, 0).data(), 8);
    Bytes timed = Request(CMD_READ_TIMED, 3, 0, 14, TimedWindow(0, 0, 1, 1, 1000));
    still.Write(timed.data(), timed.size());
    Bytes pixel(2);
    ASSERT_TRUE(still.Read(pixel.data(), 2));
    EXPECT_EQ(pixel[0] | pixel[1] << 8, 1000 + 22);  // one second of sky and dark current
}

TEST_F(CameraDeviceTest, GuidePortRequestSetsTheLines) {
    Send(Request(CMD_GUIDE_PORT, GUIDE_LINE_WEST, 0, 0));
    EXPECT_EQ(camera.mount().guideLines(), GUIDE_LINE_WEST);
    // The west line stays on for 1.5 s. After it is cleared, another 1.5 s passes without
    // movement, so the offset is 1.5 s of guide rate.
    clock.Advance(1500);
    Send(Request(CMD_GUIDE_PORT, 0, 0, 0));
    clock.Advance(1500);
    EXPECT_NEAR(camera.mount().PositionAt(clock.NowMs()).x, 1.5 * camera.config().mount.guideRatePxPerSec, 1e-9);
    // Stars move the other way on the sensor.
    EXPECT_NEAR(camera.StarsOnMainCamera(0)[0].x - camera.StarsOnMainCamera(clock.NowMs())[0].x,
                1.5 * camera.config().mount.guideRatePxPerSec, 1e-9);
}

TEST_F(CameraDeviceTest, SerialWritesReachThePortOfTheirIndex) {
    std::string gr = "#:GR#";
    Bytes toTelescope = Request(CMD_SERIAL_WRITE, 0, 0, 5, Bytes(gr.begin(), gr.end()));
    Send(toTelescope);
    // Index 0 reaches the telescope, which logs "GR" from "#:GR#". Index 1 reaches the filter
    // wheel.
    Send(Request(CMD_SERIAL_WRITE, 0, 1, 4, {0xA5, 0x01, 0x05, 0xAB}));
    EXPECT_EQ(camera.telescope().commands(), std::vector<std::string>{"GR"});
    EXPECT_EQ(camera.filterWheel().position(), 5);
    Send(Request(CMD_SERIAL_READ, 0, 0, 10));
    Bytes reply = camera.TakeReply();
    // The reply fills the requested 10 bytes, with NUL bytes after the telescope's answer.
    EXPECT_EQ(std::string(reply.begin(), reply.end()), std::string("05:30.0#") + std::string(2, '\0'));
    EXPECT_EQ(camera.record().entries()[0].ParameterText(), "#:GR#");
}

TEST_F(CameraDeviceTest, RequestSizeOnAStreamFollowsTheLengthField) {
    // Only requests that carry parameters, like the serial write and the timed read, add their
    // length field to the 8-byte header. A serial read's 33 is the reply size, and a timed read of
    // length 0 stays at 8 bytes.
    EXPECT_EQ(CameraDevice::RequestSize(Request(CMD_SERIAL_READ, 0, 0, 33).data()), 8u);
    EXPECT_EQ(CameraDevice::RequestSize(Request(CMD_SERIAL_WRITE, 0, 0, 5).data()), 13u);
    EXPECT_EQ(CameraDevice::RequestSize(Request(CMD_READ_TIMED, 3, 0, 14).data()), 22u);
    EXPECT_EQ(CameraDevice::RequestSize(Request(CMD_READ_TIMED, 3, 0, 0).data()), 8u);
}

}  // namespace
}  // namespace orvex::sim

// Who times an exposure: the camera (CMD_READ_TIMED with the time as delay)
// up to a second, the program beyond it (CMD_READ after its own wait), and
// the clears sent meanwhile, checked on the virtual clock against the
// simulated camera's record.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/PointerModes.h"
#include "camera/ExposureFixture.h"
#include "camera/ExposureSettings.h"
#include "camera/FocusExposure.h"
#include "camera/MainExposure.h"
#include "camera/SelfGuideExposure.h"
#include "camera/ReadoutState.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ExposureTimingTest : public ExposureFixture {
protected:
    void SetUp() override {
        ExposureFixture::SetUp();
        clock.Advance(5000);  // an exposure starting at 0 would hide offsets
    }
};

TEST_F(ExposureTimingTest, FullFrameUpToASecondIsTimedByTheCameraBeyondByTheProgram) {
    struct Case {
        std::int32_t exposureMs;
        std::uint8_t readFlags;
        Bytes request;
        std::int64_t cameraWaitMs;
    };
    const Case cases[] = {
        {1000, READ_FIELDS_BOTH,
         {0x40, 0x02, 0x03, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1, 0xE8, 0x03, 0, 0}, 1000},
        {1001, READ_FIELDS_BOTH, {0x40, 0x03, 0x03, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1}, 0},
        {300, READ_FIELD_1,
         {0x40, 0x02, 0x01, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1, 0x2C, 0x01, 0, 0}, 300},
        {0, READ_FIELD_2, {0x40, 0x02, 0x02, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1, 0, 0, 0, 0}, 0},
        {60000, READ_FIELD_2, {0x40, 0x03, 0x02, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        camera->record().Clear();
        exposure.exposureMs = c.exposureMs;
        readout.readFlags = c.readFlags;
        const std::int64_t sent = clock.NowMs();
        EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::Ok);
        ASSERT_EQ(Requests().size(), 1u) << c.exposureMs;
        EXPECT_EQ(Requests()[0].bytes, c.request) << c.exposureMs;
        EXPECT_EQ(Requests()[0].timeMs, sent) << c.exposureMs;
        EXPECT_EQ(clock.NowMs(), sent + c.cameraWaitMs) << c.exposureMs;
        EXPECT_EQ(camera->PendingReplyBytes(), 0u) << c.exposureMs;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// One window exposure as the record shows it, times from the moment the
// operation was called.
struct WindowTiming {
    int partialClears = 0;       // CLEAR_PARTIAL requests before the read
    int fullClears = 0;          // CLEAR_FULL requests before the read
    std::uint8_t readCode = 0;   // CMD_READ_TIMED or CMD_READ
    std::uint8_t readFlags = 0;  // value of the read
    std::uint32_t delayMs = 0;   // delay of a timed read
    std::int64_t readSentAt = 0; // when the read request arrived
    std::int64_t doneAt = 0;     // the clock when the operation returned
    bool operator==(const WindowTiming&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowTiming& t) {
    return out << "{partial " << t.partialClears << ", full " << t.fullClears << ", code " << int(t.readCode)
               << ", flags " << int(t.readFlags) << ", delay " << t.delayMs << ", read at +" << t.readSentAt
               << ", done at +" << t.doneAt << "}";
}

TEST_F(ExposureTimingTest, WindowExposuresFollowTheirOwnTimingRules) {
    struct Case {
        std::string name;
        std::function<void()> prepareAndRun;
        WindowTiming expected;
    };
    auto focus = [](char unit, std::int32_t value) {
        return [=] {
            exposure.exposureUnit = unit;
            exposure.exposureValue = value;
            FocusExposure(images.mainImage);
        };
    };
    auto guiding = [](char unit, std::int32_t value) {
        return [=] {
            exposure.exposureUnit = unit;
            exposure.exposureValue = value;
            EXPECT_EQ(GuidingWindowExposure(images.mainImage), LinkResult::Ok);
        };
    };
    auto selfGuide = [](std::int32_t ms, std::int32_t toggled) {
        return [=] {
            readout.selfGuideMs = ms;
            readout.midExposureToggled = toggled;
            EXPECT_EQ(SelfGuideExposure(images.mainImage), LinkResult::Ok);
        };
    };
    const std::uint8_t T = CMD_READ_TIMED, R = CMD_READ, B = READ_FIELDS_BOTH;
    const Case cases[] = {
        // Focus: up to a second the camera waits; beyond, the program keeps
        // the sensor clean once a millisecond until the time is up.
        {"focus 5 tenths", focus('t', 5), {1, 1, T, B, 500, 0, 500}},
        {"focus 1000 thousandths", focus('q', 1000), {1, 1, T, B, 1000, 0, 1000}},
        {"focus 1001 thousandths", focus('q', 1001), {1 + 1001, 1, R, B, 0, 1001, 1001}},
        {"focus 2 seconds", focus('s', 2), {1 + 2000, 1, R, B, 0, 2000, 2000}},
        {"focus minutes count as seconds", focus('m', 1), {1, 1, T, B, 1000, 0, 1000}},
        // Guiding frames: the program waits from 500 ms on, without clears,
        // and up to a second the camera waits as well.
        {"guiding 499 thousandths", guiding('q', 499), {1, 1, T, B, 499, 0, 499}},
        {"guiding 5 tenths", guiding('t', 5), {1, 1, T, B, 500, 500, 1000}},
        {"guiding 1001 thousandths", guiding('q', 1001), {1, 1, R, B, 0, 1001, 1001}},
        // Self-guiding: one clear, the window from the field still free.
        {"self-guide 300 ms", selfGuide(300, 0), {1, 0, T, READ_FIELD_2, 300, 0, 300}},
        {"self-guide 1000 ms", selfGuide(1000, 0), {1, 0, T, READ_FIELD_2, 1000, 1000, 2000}},
        {"self-guide 2000 ms", selfGuide(2000, 0), {1, 0, R, READ_FIELD_2, 0, 2000, 2000}},
        {"self-guide after the half-time swap", selfGuide(300, 1), {1, 0, T, READ_FIELD_1, 300, 0, 300}},
    };
    for (const Case& c : cases) {
        camera->record().Clear();
        readout.readFlags = B;
        const std::int64_t start = clock.NowMs();
        c.prepareAndRun();

        WindowTiming seen;
        seen.doneAt = clock.NowMs() - start;
        for (const sim::RecordedRequest& r : Requests()) {
            if (r.code() == CMD_CLEAR) {
                (r.value() == CLEAR_PARTIAL ? seen.partialClears : seen.fullClears) += 1;
                continue;
            }
            seen.readCode = r.code();
            seen.readFlags = static_cast<std::uint8_t>(r.value());
            seen.delayMs = DelayOf(r);
            seen.readSentAt = r.timeMs - start;
            EXPECT_EQ(&r, &Requests().back()) << c.name << ": the read is the last request";
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ExposureTimingTest, TwoSecondFocusExposureStreamsPartialClearsThenReadsAtOnce) {
    exposure.exposureUnit = 's';
    exposure.exposureValue = 2;
    const std::int64_t start = clock.NowMs();
    FocusExposure(images.mainImage);

    EXPECT_EQ(exposure.exposureMs, 2000);
    const auto& requests = Requests();
    ASSERT_EQ(requests.size(), 2u + 2000u + 1u);
    const Bytes partial{0x40, 0x01, 0x08, 0, 0, 0, 0, 0}, full{0x40, 0x01, 0x00, 0, 0, 0, 0, 0};
    EXPECT_EQ(requests[0].bytes, partial);  // the exposure starts
    EXPECT_EQ(requests[1].bytes, full);
    EXPECT_EQ(requests[1].timeMs, start);
    for (std::size_t i = 0; i < 2000; ++i) {
        const sim::RecordedRequest& r = requests[2 + i];
        ASSERT_EQ(r.bytes, partial) << i;
        ASSERT_EQ(r.timeMs, start + static_cast<std::int64_t>(i)) << i;
    }
    // The 128 x 128 window at the default guiding-frame corner (184, 65).
    EXPECT_EQ(requests.back().bytes, (Bytes{0x40, 0x03, 0x03, 0, 0, 0, 10, 0, 184, 0, 65, 0, 128, 0, 128, 0, 1, 1}));
    EXPECT_EQ(requests.back().timeMs, start + 2000);
    EXPECT_EQ(clock.NowMs(), start + 2000);
}

TEST_F(ExposureTimingTest, FocusWindowIsAskedForWhereverTheFrameCornerLies) {
    struct Case {
        std::int32_t left, top;
        Bytes window;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0, 0, 128, 0, 128, 0, 1, 1}},
        {372, 162, {0x74, 0x01, 162, 0, 128, 0, 128, 0, 1, 1}},
        {450, 250, {0xC2, 0x01, 250, 0, 128, 0, 128, 0, 1, 1}},  // partly off the sensor: sent as it is
    };
    exposure.exposureMs = 100;
    for (const Case& c : cases) {
        camera->record().Clear();
        readout.guidingFrameLeft = c.left;
        readout.guidingFrameTop = c.top;
        EXPECT_EQ(ReadFocusWindow(images.mainImage), LinkResult::Ok);
        const Bytes& sent = Requests().back().bytes;
        EXPECT_EQ(Bytes(sent.begin() + 8, sent.begin() + 18), c.window) << c.left << "," << c.top;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing

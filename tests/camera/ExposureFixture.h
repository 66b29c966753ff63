#pragma once
// Exposure tests: the simulated camera found and its record empty, the
// readout and guide-camera state at their start-up values, and helpers to
// read the record and the reply.

#include <cstdint>
#include <vector>

#include "camera/CameraLinkFixture.h"
#include "camera/CommandBlock.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "platform/Clock.h"
#include "sim/RequestRecord.h"

namespace orvex::testing {

class ExposureFixture : public CameraLinkFixture {
protected:
    void SetUp() override {
        CameraLinkFixture::SetUp();
        ResetReadoutState();
        ResetGuideCameraSettings();
        FindSimulatedCamera();
    }

    const sim::RequestRecord::Entries& Requests() const { return camera->record().entries(); }

    // Pixel i of a main-camera reply in replyBuffer (little-endian).
    static std::uint16_t ReplyPixel(std::size_t i) {
        return static_cast<std::uint16_t>(linkBuffers.replyBuffer[2 * i] | linkBuffers.replyBuffer[2 * i + 1] << 8);
    }

    // The delay a CMD_READ_TIMED asked for.
    static std::uint32_t DelayOf(const sim::RecordedRequest& request) {
        return request.bytes.size() >= 22 ? GetUint32(request.bytes.data() + 18) : 0;
    }

    // The replies a second camera of the same set-up gives to the requests
    // this one received, at the same clock times: what the sky and sensor
    // produced for this run, independent of how the program took it. The
    // last reply is returned.
    std::vector<std::uint8_t> ReplayLastReplyOnTwin() const {
        // A replay that misses the oldest requests would give another sky.
        EXPECT_EQ(camera->record().dropped(), 0u) << "the record let requests go; the replay is not this run";
        VirtualClock twinClock;
        sim::CameraDevice twin(twinClock, Config());
        std::vector<std::uint8_t> last;
        for (const sim::RecordedRequest& request : Requests()) {
            twinClock.WaitUntil(request.timeMs);
            twin.Write(request.bytes.data(), request.bytes.size());
            if (twin.PendingReplyBytes() > 0) last = twin.TakeReply();
        }
        return last;
    }
};

}  // namespace orvex::testing

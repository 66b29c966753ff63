#pragma once
// The simulated camera device: the far end of the USB link. It answers every
// request of the camera command set:
//
//   CMD_CLEAR        clears the main sensor (index 0) or the guide camera (1)
//   CMD_READ_TIMED   with a window block and delay: waits the delay (at most
//                    65,535 ms) on the clock, then reads the main camera; without a parameter
//                    block (the start-up form): starts both cameras afresh,
//                    no reply
//   CMD_READ         reads the camera of the index at once
//   CMD_GUIDE_PORT   sets the guide-output lines to the value's low 4 bits
//   CMD_SERIAL_WRITE passes the parameter block to the port of the index
//   CMD_SERIAL_READ  replies with `length` bytes from that port
//
// Pixel replies are width x height pixels, row by row: 2 bytes a pixel, low
// byte first, from the main camera; 1 byte from the guide camera. Binning
// is always 1 x 1. A window of no pixels or of more than a full frame gets
// no reply. Unknown codes are accepted and ignored.
//
// Time: the camera does not hold the clock. A timed read's pixels are taken
// at the end of its delay, and a reply is ready after that and its readout
// time (its share of fullFrameReadoutMs, by bytes): ReplyReadyAtMs. Whoever
// carries the bytes (SimDevice in process, DeviceServer on a socket) waits
// for them on the clock, ArrivedBytes telling how many have come.
//
// Write and Read are the two USB transfers: Write takes one whole request;
// Read takes n bytes of the pending reply, whether or not they have come.
// Every write is recorded with its clock time; the record keeps the newest
// ones (sim/RequestRecord.h).
//
// A fault (sim/DeviceFault.h) shapes the replies and the device's presence;
// clouds (sim/Clouds.h) dim the stars both cameras see.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "sim/Clouds.h"
#include "sim/DeviceFault.h"
#include "sim/Focuser.h"
#include "sim/FilterWheel.h"
#include "sim/GuideCamera.h"
#include "sim/Lx200Port.h"
#include "sim/Mount.h"
#include "sim/RequestRecord.h"
#include "sim/Scene.h"
#include "sim/Sensor.h"
#include "sim/SimConfig.h"
#include "sim/Sky.h"

namespace orvex::sim {

class CameraDevice {
public:
    CameraDevice(Clock& clock, const SimConfig& config = SimConfig{});
    CameraDevice(const CameraDevice&) = delete;
    CameraDevice& operator=(const CameraDevice&) = delete;

    // One request. False (nothing done, but recorded) when the bytes are not
    // a command block.
    bool Write(const std::uint8_t* data, std::size_t n);
    // n bytes of the pending reply. False when fewer are pending (those
    // there are taken all the same).
    bool Read(std::uint8_t* out, std::size_t n);
    std::size_t PendingReplyBytes() const { return reply_.size() - replyTaken_; }
    // Takes the whole pending reply, come or not.
    std::vector<std::uint8_t> TakeReply();

    // When the newest reply is ready.
    std::int64_t ReplyReadyAtMs() const { return replyReadyAtMs_; }
    // How many of the pending bytes have come by `nowMs` (none while the
    // device is silent or gone, one at a time while it trickles).
    std::size_t ArrivedBytes(std::int64_t nowMs) const;
    // When more bytes come or the device drops, whichever is first (far in
    // the future when nothing is to happen).
    std::int64_t NextEventMs(std::int64_t nowMs) const;
    // False once the device is gone; a drop that has come due by `nowMs`
    // happens here, and the pending reply goes with it.
    bool PluggedIn(std::int64_t nowMs);

    DeviceFault fault() const { return fault_; }
    void SetFault(DeviceFault fault);

    // How many bytes make up the request that starts with `header` (8 bytes)
    // on a byte stream: the header and its parameter block.
    static std::size_t RequestSize(const std::uint8_t* header);

    const RequestRecord& record() const { return record_; }
    RequestRecord& record() { return record_; }

    Clock& clock() { return clock_; }
    const SimConfig& config() const { return config_; }
    const Sky& sky() const { return sky_; }
    Mount& mount() { return mount_; }
    Focuser& focuser() { return focuser_; }
    // The clouds in front of the sky (none at first); add one at any time.
    Clouds& clouds() { return clouds_; }
    Scene& scene() { return scene_; }
    Sensor& sensor() { return sensor_; }
    GuideCamera& guider() { return guider_; }
    Lx200Port& telescope() { return telescope_; }
    FilterWheel& filterWheel() { return filterWheel_; }
    SerialPeer& port(int index);

    // The stars on the main camera or on the guide camera at `tMs`, in
    // camera columns and rows, brightest first.
    std::vector<Star> StarsOnMainCamera(std::int64_t tMs) const;
    std::vector<Star> StarsOnGuider(std::int64_t tMs) const;

private:
    // Reads `camera` at `atMs` into the reply, ready after its readout.
    void ReadCamera(int camera, std::uint8_t readFlags, const std::uint8_t* windowBlock, std::int64_t atMs);
    // What the fault does to the reply bytes from `from` on, just made.
    void ShapeReply(std::size_t from, int serialPort);

    Clock& clock_;
    SimConfig config_;
    Sky sky_;
    Mount mount_;
    Focuser focuser_;
    Clouds clouds_;
    Scene scene_;
    Sensor sensor_;
    GuideCamera guider_;
    Lx200Port telescope_;
    FilterWheel filterWheel_;
    RequestRecord record_;
    std::vector<std::uint8_t> reply_;
    std::size_t replyTaken_ = 0;
    std::int64_t replyReadyAtMs_ = 0;
    DeviceFault fault_ = DeviceFault::None;
    std::int64_t dropAtMs_ = -1;  // when drop-mid-frame takes the device away
    std::uint32_t noiseSeed_ = 77;
};

}  // namespace orvex::sim

/*
 * Handles the simulated camera's requests. Write decodes each command block and then clears a
 * camera, reads a window into the pending reply, sets the guide lines or talks to a serial peer.
 * Replies pile up in reply_ and are consumed from replyTaken_ by Read or TakeReply.
 * replyReadyAtMs_ and the current fault decide how many bytes count as arrived and whether the
 * device is still present. ShapeReply applies the fault to each part just appended, and PluggedIn
 * carries out a scheduled mid-frame drop.
 */
#include "sim/CameraDevice.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "camera/CommandBlock.h"

namespace orvex::sim {

namespace {
// The longest delay the camera waits before a timed read (the program asks
// for at most a second).
constexpr std::uint32_t kLongestDelayMs = 65535;
}  // namespace

// Members are built in declaration order, so sky_, mount_, focuser_ and clouds_ exist before
// scene_ is built from them. The scene, sensor and guider each get a different seed derived from
// noiseSeed.
CameraDevice::CameraDevice(Clock& clock, const SimConfig& config)
    : clock_(clock),
      config_(config),
      sky_(config.sky),
      mount_(config.mount, clock.NowMs()),
      focuser_(config.optics),
      scene_(sky_, mount_, focuser_, clouds_, config.optics, config.noiseSeed + 1),
      sensor_(config.sensor, config.noise, config.noiseSeed, clock.NowMs()),
      guider_(config.guider, config.noise, config.noiseSeed + 2, clock.NowMs()),
      telescope_(mount_, focuser_, config.telescope) {}

SerialPeer& CameraDevice::port(int index) {
    // The index matching the configured telescope port goes to the telescope peer. Every other
    // index, out-of-range ones included, goes to the filter wheel.
    bool telescope = index == config_.telescope.telescopePort;
    return telescope ? static_cast<SerialPeer&>(telescope_) : static_cast<SerialPeer&>(filterWheel_);
}

std::size_t CameraDevice::RequestSize(const std::uint8_t* header) {
    // A serial read carries no parameter block even though its length field is set, because there
    // length is the number of bytes to send back.
    if (header[BLOCK_CODE] == CMD_SERIAL_READ) return COMMAND_BLOCK_BYTES;
    return COMMAND_BLOCK_BYTES + GetUint16(header + BLOCK_LENGTH);
}

bool CameraDevice::Write(const std::uint8_t* data, std::size_t n) {
    std::int64_t now = clock_.NowMs();
    record_.Add(now, data, n);
    // The request is recorded before it is checked, so blocks that are too short or of the wrong
    // type still show up in the record.
    if (n < COMMAND_BLOCK_BYTES || data[BLOCK_TYPE] != REQUEST_TYPE_OUT) return false;

    std::uint8_t code = data[BLOCK_CODE];
    std::uint16_t value = GetUint16(data + BLOCK_VALUE);
    std::uint16_t index = GetUint16(data + BLOCK_INDEX);
    std::uint16_t length = GetUint16(data + BLOCK_LENGTH);
    const std::uint8_t* parameters = data + BLOCK_PARAMETERS;
    std::size_t parameterBytes = n - COMMAND_BLOCK_BYTES;
    // Only the low byte of the value is used as flags.
    auto flags = static_cast<std::uint8_t>(value & 0xFF);

    switch (code) {
        case CMD_CLEAR:
            if (index == CAMERA_GUIDER) guider_.Clear(flags, now);
            else sensor_.Clear(flags, now);
            break;
        case CMD_READ_TIMED: {
            // A timed read too short to hold a window block is taken as the start-up form: both
            // cameras are cleared in full and no reply is made.
            if (parameterBytes < TIMED_WINDOW_BLOCK_BYTES) {  // the start-up form
                sensor_.Clear(CLEAR_FULL, now);
                guider_.Clear(CLEAR_FULL, now);
                break;
            }
            // The delay is clamped before it is widened, so a field of 100000 ms reads the camera
            // at now + 65535.
            const std::int64_t delayMs = std::min<std::uint32_t>(GetUint32(parameters + WINDOW_DELAY), kLongestDelayMs);
            ReadCamera(index == CAMERA_GUIDER ? CAMERA_GUIDER : CAMERA_MAIN, flags, parameters, now + delayMs);
            break;
        }
        case CMD_READ:
            if (parameterBytes < WINDOW_BLOCK_BYTES) break;
            ReadCamera(index == CAMERA_GUIDER ? CAMERA_GUIDER : CAMERA_MAIN, flags, parameters, now);
            break;
        case CMD_GUIDE_PORT:
            mount_.SetGuideLines(flags, now);
            break;
        case CMD_SERIAL_WRITE:
            // The length is capped by the bytes actually sent, so a block claiming 64 bytes with
            // 10 behind it passes 10.
            port(index).Receive(parameters, std::min<std::size_t>(length, parameterBytes), now);
            break;
        case CMD_SERIAL_READ: {
            // A serial reply is appended after any reply still pending, so earlier unread pixel
            // bytes come out first. Unlike a pixel read, it is ready at once.
            std::size_t at = reply_.size();
            reply_.resize(at + length);
            port(index).Transmit(reply_.data() + at, length);
            replyReadyAtMs_ = now;
            ShapeReply(at, index);
            return true;
        }
        default:
            break;
    }
    return true;
}

void CameraDevice::ShapeReply(std::size_t from, int serialPort) {
    // made counts only the part just appended at from, so pending bytes made earlier are never
    // shaped again.
    const std::size_t made = reply_.size() - from;
    if (made == 0) return;
    const bool telescopePort = serialPort == config_.telescope.telescopePort;
    switch (fault_) {
        case DeviceFault::ShortReplies:
            // Half of the new part is kept, rounding down: 33 bytes become 16.
            reply_.resize(from + made / 2);
            break;
        case DeviceFault::ExtraBytes:
            reply_.insert(reply_.end(), EXTRA_REPLY_BYTES, std::uint8_t{0xEE});
            break;
        case DeviceFault::GarbageOnTelescopePort:
        case DeviceFault::GarbageOnSecondPort:
            // Pixel replies pass -1, so they never get noise. A serial reply gets noise only when
            // its port is on the faulted side.
            if (serialPort >= 0 && telescopePort == (fault_ == DeviceFault::GarbageOnTelescopePort))
                FillWithNoise(reply_.data() + from, made, noiseSeed_);
            break;
        case DeviceFault::DropMidFrame:
            if (made == FULL_FRAME_BYTES) {
                const std::int64_t readoutMs = config_.fullFrameReadoutMs;
                // The drop falls in the middle of the full frame's readout. With a readout of 1000
                // ms and the reply ready at 5000, dropAtMs_ = 5000 - 1000 + 500 = 4500.
                dropAtMs_ = replyReadyAtMs_ - readoutMs + readoutMs / 2;
            }
            break;
        default:
            break;
    }
}

std::size_t CameraDevice::ArrivedBytes(std::int64_t nowMs) const {
    const std::size_t pending = PendingReplyBytes();
    if (fault_ == DeviceFault::Silent || fault_ == DeviceFault::Unplugged || nowMs < replyReadyAtMs_) return 0;
    if (fault_ != DeviceFault::Trickle) return pending;
    // One byte has come at replyReadyAtMs_, then one more each TRICKLE_BYTE_MS. At ready + 2.5
    // steps, (2.5 steps / step) + 1 = 3 bytes have come.
    const auto trickled = static_cast<std::size_t>((nowMs - replyReadyAtMs_) / TRICKLE_BYTE_MS + 1);
    return std::min(pending, trickled);
}

std::int64_t CameraDevice::NextEventMs(std::int64_t nowMs) const {
    constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max() / 2;
    std::int64_t next = kNever;
    const std::size_t arrived = ArrivedBytes(nowMs);
    // Nothing more arrives when the device is silent or gone, or when every pending byte has come,
    // which includes having nothing pending.
    if (fault_ == DeviceFault::Silent || fault_ == DeviceFault::Unplugged || arrived == PendingReplyBytes()) {
        next = kNever;
    } else if (nowMs < replyReadyAtMs_) {
        next = replyReadyAtMs_;
    } else {  // trickling
        // While trickling, the next byte after `arrived` is due at ready + arrived steps. After 3
        // bytes, it comes at ready + 3 × TRICKLE_BYTE_MS.
        next = replyReadyAtMs_ + static_cast<std::int64_t>(arrived) * TRICKLE_BYTE_MS;
    }
    if (dropAtMs_ >= 0) next = std::min(next, dropAtMs_);
    // Never earlier than nowMs, so a drop already past due is reported as now.
    return std::max(next, nowMs);
}

bool CameraDevice::PluggedIn(std::int64_t nowMs) {
    // The drop happens only when presence is checked. Until then, Read can still take the reply.
    if (fault_ == DeviceFault::DropMidFrame && dropAtMs_ >= 0 && nowMs >= dropAtMs_) {
        fault_ = DeviceFault::Unplugged;
        dropAtMs_ = -1;
        TakeReply();
    }
    return fault_ != DeviceFault::Unplugged;
}

void CameraDevice::SetFault(DeviceFault fault) {
    fault_ = fault;
    // Setting any fault cancels a scheduled drop, and unplugging also discards the pending reply.
    dropAtMs_ = -1;
    if (fault == DeviceFault::Unplugged) TakeReply();
}

void CameraDevice::ReadCamera(int camera, std::uint8_t readFlags, const std::uint8_t* block, std::int64_t atMs) {
    ReadWindow window;
    window.x = GetUint16(block + WINDOW_X);
    window.y = GetUint16(block + WINDOW_Y);
    window.width = GetUint16(block + WINDOW_WIDTH);
    window.height = GetUint16(block + WINDOW_HEIGHT);
    // Two 16-bit factors multiplied in size_t always fit. A window of 0 pixels or more than
    // SENSOR_COLUMNS × SENSOR_ROWS adds no reply and leaves replyReadyAtMs_ unchanged.
    std::size_t pixels = std::size_t{window.width} * window.height;
    if (pixels == 0 || pixels > std::size_t{SENSOR_COLUMNS} * SENSOR_ROWS) return;

    std::size_t bytes = camera == CAMERA_GUIDER ? pixels : 2 * pixels;
    std::size_t at = reply_.size();
    reply_.resize(at + bytes);
    if (camera == CAMERA_GUIDER) guider_.Read(window, atMs, scene_, reply_.data() + at);
    else sensor_.Read(readFlags, window, atMs, scene_, reply_.data() + at);
    const std::int64_t readoutMs =
        config_.fullFrameReadoutMs * static_cast<std::int64_t>(bytes) / static_cast<std::int64_t>(FULL_FRAME_BYTES);
    // replyReadyAtMs_ always follows the newest reply, even while older bytes are still pending.
    replyReadyAtMs_ = atMs + readoutMs;
    ShapeReply(at, -1);
}

bool CameraDevice::Read(std::uint8_t* out, std::size_t n) {
    std::size_t available = std::min(n, PendingReplyBytes());
    if (available > 0) std::memcpy(out, reply_.data() + replyTaken_, available);
    replyTaken_ += available;
    // Once every byte is taken the buffer is emptied, so offsets restart at 0 for the next reply.
    if (replyTaken_ == reply_.size()) {
        reply_.clear();
        replyTaken_ = 0;
    }
    return available == n;
}

std::vector<std::uint8_t> CameraDevice::TakeReply() {
    // Only the part not yet taken is returned.
    std::vector<std::uint8_t> taken(reply_.begin() + static_cast<std::ptrdiff_t>(replyTaken_), reply_.end());
    reply_.clear();
    replyTaken_ = 0;
    return taken;
}

std::vector<Star> CameraDevice::StarsOnMainCamera(std::int64_t tMs) const {
    // The main camera's geometry comes from the Sensor class itself, while the guider's comes from
    // its instance.
    return scene_.StarsOnDetector(Sensor::Geometry(), tMs);
}

std::vector<Star> CameraDevice::StarsOnGuider(std::int64_t tMs) const {
    return scene_.StarsOnDetector(guider_.Geometry(), tMs);
}

}  // namespace orvex::sim

#include "sim/CameraDevice.h"

#include <algorithm>
#include <cstring>

#include "camera/CommandBlock.h"

namespace orvex::sim {

namespace {
// The longest delay the camera waits before a timed read (the program asks
// for at most a second).
constexpr std::uint32_t kLongestDelayMs = 65535;
}  // namespace

CameraDevice::CameraDevice(Clock& clock, const SimConfig& config)
    : clock_(clock),
      config_(config),
      sky_(config.sky),
      mount_(config.mount, clock.NowMs()),
      focuser_(config.optics),
      scene_(sky_, mount_, focuser_, config.optics, config.noiseSeed + 1),
      sensor_(config.sensor, config.noise, config.noiseSeed, clock.NowMs()),
      guider_(config.guider, config.noise, config.noiseSeed + 2, clock.NowMs()),
      telescope_(mount_, focuser_, config.telescope) {}

SerialPeer& CameraDevice::port(int index) {
    bool telescope = index == config_.telescope.telescopePort;
    return telescope ? static_cast<SerialPeer&>(telescope_) : static_cast<SerialPeer&>(filterWheel_);
}

std::size_t CameraDevice::RequestSize(const std::uint8_t* header) {
    if (header[BLOCK_CODE] == CMD_SERIAL_READ) return COMMAND_BLOCK_BYTES;
    return COMMAND_BLOCK_BYTES + GetUint16(header + BLOCK_LENGTH);
}

bool CameraDevice::Write(const std::uint8_t* data, std::size_t n) {
    std::int64_t now = clock_.NowMs();
    record_.Add(now, data, n);
    if (n < COMMAND_BLOCK_BYTES || data[BLOCK_TYPE] != REQUEST_TYPE_OUT) return false;

    std::uint8_t code = data[BLOCK_CODE];
    std::uint16_t value = GetUint16(data + BLOCK_VALUE);
    std::uint16_t index = GetUint16(data + BLOCK_INDEX);
    std::uint16_t length = GetUint16(data + BLOCK_LENGTH);
    const std::uint8_t* parameters = data + BLOCK_PARAMETERS;
    std::size_t parameterBytes = n - COMMAND_BLOCK_BYTES;
    auto flags = static_cast<std::uint8_t>(value & 0xFF);

    switch (code) {
        case CMD_CLEAR:
            if (index == CAMERA_GUIDER) guider_.Clear(flags, now);
            else sensor_.Clear(flags, now);
            break;
        case CMD_READ_TIMED:
            if (parameterBytes < TIMED_WINDOW_BLOCK_BYTES) {  // the start-up form
                sensor_.Clear(CLEAR_FULL, now);
                guider_.Clear(CLEAR_FULL, now);
                break;
            }
            clock_.WaitUntil(now + std::min<std::uint32_t>(GetUint32(parameters + WINDOW_DELAY), kLongestDelayMs));
            ReadCamera(index == CAMERA_GUIDER ? CAMERA_GUIDER : CAMERA_MAIN, flags, parameters);
            break;
        case CMD_READ:
            if (parameterBytes < WINDOW_BLOCK_BYTES) break;
            ReadCamera(index == CAMERA_GUIDER ? CAMERA_GUIDER : CAMERA_MAIN, flags, parameters);
            break;
        case CMD_GUIDE_PORT:
            mount_.SetGuideLines(flags, now);
            break;
        case CMD_SERIAL_WRITE:
            port(index).Receive(parameters, std::min<std::size_t>(length, parameterBytes), now);
            break;
        case CMD_SERIAL_READ: {
            std::size_t at = reply_.size();
            reply_.resize(at + length);
            port(index).Transmit(reply_.data() + at, length);
            break;
        }
        default:
            break;
    }
    return true;
}

void CameraDevice::ReadCamera(int camera, std::uint8_t readFlags, const std::uint8_t* block) {
    ReadWindow window;
    window.x = GetUint16(block + WINDOW_X);
    window.y = GetUint16(block + WINDOW_Y);
    window.width = GetUint16(block + WINDOW_WIDTH);
    window.height = GetUint16(block + WINDOW_HEIGHT);
    std::size_t pixels = std::size_t{window.width} * window.height;
    if (pixels == 0 || pixels > std::size_t{SENSOR_COLUMNS} * SENSOR_ROWS) return;

    std::size_t bytes = camera == CAMERA_GUIDER ? pixels : 2 * pixels;
    std::size_t at = reply_.size();
    reply_.resize(at + bytes);
    std::int64_t now = clock_.NowMs();
    if (camera == CAMERA_GUIDER) guider_.Read(window, now, scene_, reply_.data() + at);
    else sensor_.Read(readFlags, window, now, scene_, reply_.data() + at);
    std::int64_t readoutMs =
        config_.fullFrameReadoutMs * static_cast<std::int64_t>(bytes) / static_cast<std::int64_t>(FULL_FRAME_BYTES);
    clock_.WaitUntil(now + readoutMs);
}

bool CameraDevice::Read(std::uint8_t* out, std::size_t n) {
    std::size_t available = std::min(n, PendingReplyBytes());
    if (available > 0) std::memcpy(out, reply_.data() + replyTaken_, available);
    replyTaken_ += available;
    if (replyTaken_ == reply_.size()) {
        reply_.clear();
        replyTaken_ = 0;
    }
    return available == n;
}

std::vector<std::uint8_t> CameraDevice::TakeReply() {
    std::vector<std::uint8_t> taken(reply_.begin() + static_cast<std::ptrdiff_t>(replyTaken_), reply_.end());
    reply_.clear();
    replyTaken_ = 0;
    return taken;
}

std::vector<Star> CameraDevice::StarsOnMainCamera(std::int64_t tMs) const {
    return scene_.StarsOnDetector(Sensor::Geometry(), tMs);
}

std::vector<Star> CameraDevice::StarsOnGuider(std::int64_t tMs) const {
    return scene_.StarsOnDetector(guider_.Geometry(), tMs);
}

}  // namespace orvex::sim

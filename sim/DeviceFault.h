#pragma once
// The ways the simulated camera device can misbehave, as a cable pulled or a
// telescope answering garbage would make it. One fault at a time; any can be
// switched on or off while the program runs (tests set it on the
// CameraDevice, the daemon takes it from its command line or control file).
//
//   none               the device answers as it should
//   silent             the device takes requests but sends nothing; its
//                      replies come, late, once the fault is switched off
//   short              every reply loses its second half
//   extra              every reply is followed by EXTRA_REPLY_BYTES bytes
//   trickle            replies come one byte every TRICKLE_BYTE_MS
//   garbage-telescope  serial reads of the telescope's port answer noise
//   garbage-wheel      serial reads of the other port answer noise
//   drop-mid-frame     the device goes away halfway through the readout
//                      of the next full frame (and stays unplugged)
//   unplugged          the device is gone: no node, every transfer fails
//
// Switching to none brings an unplugged device back, as a new device: a
// connection opened before it went stays dead.

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex::sim {

enum class DeviceFault {
    None,
    Silent,
    ShortReplies,
    ExtraBytes,
    Trickle,
    GarbageOnTelescopePort,
    GarbageOnSecondPort,
    DropMidFrame,
    Unplugged,
};

constexpr std::size_t EXTRA_REPLY_BYTES = 5;
constexpr std::int64_t TRICKLE_BYTE_MS = 1500;

// The fault's name above; ParseDeviceFault reads one (false for an unknown
// name, `fault` unchanged).
const char* DeviceFaultName(DeviceFault fault);
bool ParseDeviceFault(const std::string& name, DeviceFault& fault);

// `n` bytes of serial-port noise: no '#' to end a reply, no '0' to say
// "nothing to say".
void FillWithNoise(std::uint8_t* out, std::size_t n, std::uint32_t& seed);

}  // namespace orvex::sim

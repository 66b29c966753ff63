/*
 * Maps each device fault to its control-file name and back through one table, and produces serial
 * noise bytes from a seed held by the caller.
 */
#include "sim/DeviceFault.h"

namespace orvex::sim {
namespace {

struct Named {
    DeviceFault fault;
    const char* name;
};

constexpr Named NAMES[] = {
    {DeviceFault::None, "none"},
    {DeviceFault::Silent, "silent"},
    {DeviceFault::ShortReplies, "short"},
    {DeviceFault::ExtraBytes, "extra"},
    {DeviceFault::Trickle, "trickle"},
    {DeviceFault::GarbageOnTelescopePort, "garbage-telescope"},
    {DeviceFault::GarbageOnSecondPort, "garbage-wheel"},
    {DeviceFault::DropMidFrame, "drop-mid-frame"},
    {DeviceFault::Unplugged, "unplugged"},
};

}  // namespace

const char* DeviceFaultName(DeviceFault fault) {
    for (const Named& named : NAMES)
        if (named.fault == fault) return named.name;
    // A value missing from the table reads as "none".
    return "none";
}

bool ParseDeviceFault(const std::string& name, DeviceFault& fault) {
    for (const Named& named : NAMES) {
        // Matching is exact and case-sensitive; with no match, `fault` is left untouched.
        if (name == named.name) {
            fault = named.fault;
            return true;
        }
    }
    return false;
}

void FillWithNoise(std::uint8_t* out, std::size_t n, std::uint32_t& seed) {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t byte = '#';
        // A byte is redrawn until it is neither '#' nor '0'. The seed keeps advancing across
        // calls, so the noise continues instead of repeating.
        while (byte == '#' || byte == '0') {
            seed = seed * 1664525u + 1013904223u;  // a small LCG: noise needs no more
            byte = static_cast<std::uint8_t>(seed >> 24);
        }
        out[i] = byte;
    }
}

}  // namespace orvex::sim

/*
 * Serves the fuzz device's interface lookup and its reads. Slot 0 alone has an interface, and each
 * read copies the next n bytes of the fuzzer input.
 */
#include "FuzzDevice.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

namespace orvex::fuzz {

InterfaceLookup FuzzDevice::GetInterface(int index, std::string& path) {
    if (index != 0) return InterfaceLookup::Absent;
    path = "usb#vid_1781&pid_0105#fuzz";
    return InterfaceLookup::Present;
}

DeviceResult FuzzDevice::Read(DeviceHandle, std::uint8_t* data, std::size_t n, std::int64_t) {
    const std::vector<std::uint8_t> bytes = input_.ConsumeBytes<std::uint8_t>(n);
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    // A short tail is still copied into data before Failed comes back, so the caller sees a partly
    // filled buffer.
    return bytes.size() == n ? DeviceResult::Ok : DeviceResult::Failed;
}

}  // namespace orvex::fuzz

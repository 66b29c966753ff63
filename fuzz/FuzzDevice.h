#pragma once
// A camera device whose every read answers with the fuzzer's bytes: one
// interface in slot 0 with the camera's product id, writes always taken,
// and each read of n bytes served from the front of the input. When fewer
// than n bytes are left the read takes what is there and fails, as a
// transfer cut short does.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Device.h"

class FuzzedDataProvider;

namespace orvex::fuzz {

class FuzzDevice final : public Device {
public:
    explicit FuzzDevice(FuzzedDataProvider& input) : input_(input) {}

    DeviceResult OpenInterfaceSet() override { return DeviceResult::Ok; }
    InterfaceLookup GetInterface(int index, std::string& path) override;
    void CloseInterfaceSet() override {}
    DeviceHandle Open(const std::string&) override { return 1; }
    void Close(DeviceHandle) override {}
    DeviceResult Write(DeviceHandle, const std::uint8_t*, std::size_t, std::int64_t) override {
        return DeviceResult::Ok;
    }
    // A reply is the fuzzer's next n bytes, at once; fewer is a cut-off
    // transfer.
    DeviceResult Read(DeviceHandle handle, std::uint8_t* data, std::size_t n, std::int64_t deadlineMs) override;
    std::size_t DiscardUnread(DeviceHandle) override { return 0; }
    int LastError() override { return EIO; }
    OsVersion GetOsVersion() override { return {6, 1}; }

private:
    FuzzedDataProvider& input_;
};

}  // namespace orvex::fuzz

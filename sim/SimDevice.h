#pragma once
// The simulator in process: a Device whose interfaces lead to simulated
// cameras (CameraDevice) running on the program's clock. Tests install it
// with SetProgramDevice and shape the interface set to their case: product
// ids, several matching interfaces, failures of the set, of a path, of an
// open, of a transfer. The camera's fault (sim/DeviceFault.h) acts here as
// on a real device: a transfer waits on the clock for the bytes the camera
// has sent, up to its deadline, pumping the window (platform/TransferWait.h);
// an unplugged camera's interface is gone, and a connection opened before it
// went stays dead after it comes back. Closing a connection throws away
// whatever reply it had not read.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/Device.h"
#include "sim/CameraDevice.h"

namespace orvex::sim {

// The device path of the simulated camera, as a USB device path reads.
constexpr const char* SIM_DEVICE_PATH =
    "\\\\?\\usb#vid_1781&pid_0105#sim0#{606377c1-2270-11d4-bfd8-00207812f5d5}";

class SimDevice final : public Device {
public:
    // One interface, in slot 0, leading to `camera`.
    explicit SimDevice(CameraDevice& camera);

    // Puts an interface in `slot` with `path`; opening it leads to `camera`
    // (nullptr: the open fails).
    void SetInterface(int slot, const std::string& path, CameraDevice* camera);
    void RemoveInterface(int slot);

    // Failures to act out.
    bool failInterfaceSet = false;
    int failPathAtSlot = -1;
    int failWritesWithError = 0;  // non-zero: every write fails with this code
    int failReadsWithError = 0;
    OsVersion osVersion{10, 0};

    // The camera behind an open handle (nullptr for an unknown one).
    CameraDevice* CameraOf(DeviceHandle handle) const;
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }

    DeviceResult OpenInterfaceSet() override;
    InterfaceLookup GetInterface(int index, std::string& path) override;
    void CloseInterfaceSet() override;
    DeviceHandle Open(const std::string& path) override;
    void Close(DeviceHandle handle) override;
    DeviceResult Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n,
                       std::int64_t deadlineMs) override;
    DeviceResult Read(DeviceHandle handle, std::uint8_t* data, std::size_t n, std::int64_t deadlineMs) override;
    std::size_t DiscardUnread(DeviceHandle handle) override;
    int LastError() override { return lastError_; }
    OsVersion GetOsVersion() override { return osVersion; }

private:
    struct Interface {
        std::string path;
        CameraDevice* camera = nullptr;
    };

    struct Connection {
        CameraDevice* camera = nullptr;
        bool dead = false;  // its device was unplugged
    };

    // The camera of a live connection; nullptr (and lastError_ set) for an
    // unknown handle or one whose device went away.
    CameraDevice* LiveCamera(DeviceHandle handle);
    DeviceResult Fail(int error);

    std::array<std::optional<Interface>, DEVICE_INTERFACE_SLOTS> slots_;
    std::map<DeviceHandle, Connection> open_;
    DeviceHandle nextHandle_ = 3;
    int lastError_ = 0;
    int openCount_ = 0;
    int closeCount_ = 0;
};

}  // namespace orvex::sim

#pragma once
// The camera's device node as the program sees it: a set of present device
// interfaces (slots 0..19), each with a path, that can be opened and then
// written and read in whole transfers. The program talks to all of its
// hardware through one such device (see camera/UsbLink.h).
//
// The real implementation is SocketDevice (device nodes in one folder, served
// by the simulator daemon or a driver); tests install the in-process
// simulator (sim/SimDevice.h) on the virtual clock.

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex {

using DeviceHandle = std::int32_t;
constexpr DeviceHandle INVALID_DEVICE = -1;

// Interface slots the program examines: 0..19.
constexpr int DEVICE_INTERFACE_SLOTS = 20;
// Longest device path the program accepts.
constexpr std::size_t DEVICE_PATH_LIMIT = 255;

struct OsVersion {
    int major = 0;
    int minor = 0;
};

// Result of a device operation; LastError() tells why one failed.
enum class [[nodiscard]] DeviceResult {
    Ok,
    Failed,
};

// What an interface slot holds.
enum class [[nodiscard]] InterfaceLookup {
    Present,     // an interface is there and `path` holds its device path
    Absent,      // no interface in this slot
    PathFailed,  // an interface is there but its path cannot be had
};

class Device {
public:
    virtual ~Device() = default;

    // Takes a snapshot of the present device interfaces. Failed when the
    // system cannot give one (the program then reports that it could not
    // attach to the device list). An empty set is not a failure.
    virtual DeviceResult OpenInterfaceSet() = 0;
    // Slot `index` (0..19) of the snapshot taken by OpenInterfaceSet.
    virtual InterfaceLookup GetInterface(int index, std::string& path) = 0;
    // Releases the snapshot.
    virtual void CloseInterfaceSet() = 0;

    // Opens the device at `path` for reading and writing. Returns
    // INVALID_DEVICE on failure (LastError() tells why).
    [[nodiscard]] virtual DeviceHandle Open(const std::string& path) = 0;
    virtual void Close(DeviceHandle handle) = 0;

    // One transfer of exactly n bytes, over by `deadlineMs` on the program
    // clock however the device paces its bytes (platform/TransferWait.h: the
    // window is pumped while it waits). Failed when the transfer failed,
    // could not move all n bytes, or ran past its deadline (ETIMEDOUT);
    // LastError() then holds the reason. Bytes of a failed read may have
    // been taken or may still come: the connection is out of step with the
    // device until reopened.
    virtual DeviceResult Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n,
                               std::int64_t deadlineMs) = 0;
    virtual DeviceResult Read(DeviceHandle handle, std::uint8_t* data, std::size_t n, std::int64_t deadlineMs) = 0;
    // Throws away what the device has sent and nobody read (bytes a reply
    // had too many); returns how many bytes that was. Does not wait.
    virtual std::size_t DiscardUnread(DeviceHandle handle) = 0;

    // The error code of the last failed operation (a system errno value).
    virtual int LastError() = 0;
    // The operating system's major and minor version numbers.
    virtual OsVersion GetOsVersion() = 0;
};

// The installed device (the SocketDevice of the standard device folder
// until another is installed).
Device& ProgramDevice();
// Installs `instance` (not owned; it must outlive its use) and returns the
// one it replaced (nullptr for the standard one). nullptr goes back to the
// standard SocketDevice.
Device* SetProgramDevice(Device* instance);

}  // namespace orvex

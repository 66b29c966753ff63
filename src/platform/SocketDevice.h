#pragma once
// The real Device: device nodes in one folder, /tmp/orvexio unless the
// environment variable ORVEXIO_DEVICE_DIR names another.
//
// Each node in the folder is one device interface: a Unix stream socket
// (served by the camera simulator daemon `orvexio-sim`) or a character
// device (a driver). Node names carry the USB identity the way a USB device
// path does, e.g. "usb#vid_1781&pid_0105#sim0", so the program's product-id
// rule applies to them unchanged. The path of a node is the folder, "/" and
// its name.
//
// Enumeration lists the folder's sockets and character devices sorted by
// name (byte order), so slot numbers are stable while the folder does not
// change; nodes beyond the twentieth are not seen. A missing folder is an
// empty set; an unreadable one is a failure.
//
// Reads and writes move exactly n bytes by their deadline or fail
// (ETIMEDOUT): the deadline holds for the whole transfer, however the device
// paces its bytes, and the window is pumped while a transfer waits
// (platform/TransferWait.h). A peer that has gone away fails the transfer
// with ENODEV, whatever the socket said (end of file, ECONNRESET, EPIPE, ...):
// which of those comes depends on timing, and the user is shown the code.
// Opening a node that nobody serves is not a vanished device and keeps its
// own code (ECONNREFUSED).
//
// Opening a node takes its lock (platform/DeviceLock.h) for as long as it is
// open: while another process holds it, Open fails with EBUSY.
//
// The operating system version is the running kernel's release (uname).

#include <map>
#include <string>

#include "platform/Device.h"

namespace orvex {

// The standard device folder.
constexpr const char* DEVICE_FOLDER = "/tmp/orvexio";
// The environment variable that names another device folder, so that a
// private simulator (a test's, say) can run beside the standard one.
constexpr const char* DEVICE_FOLDER_VARIABLE = "ORVEXIO_DEVICE_DIR";
// ORVEXIO_DEVICE_DIR when it is set and not empty, else DEVICE_FOLDER.
std::string DeviceFolder();
// The time limit of a transfer made without a deadline of its own (the
// program always gives one; tools and tests may not).
constexpr int READ_TIMEOUT_MS = 35000;

class SocketDevice final : public Device {
public:
    explicit SocketDevice(std::string folder = DeviceFolder(), int timeoutMs = READ_TIMEOUT_MS);
    ~SocketDevice() override;
    SocketDevice(const SocketDevice&) = delete;
    SocketDevice& operator=(const SocketDevice&) = delete;

    DeviceResult OpenInterfaceSet() override;
    InterfaceLookup GetInterface(int index, std::string& path) override;
    void CloseInterfaceSet() override;
    DeviceHandle Open(const std::string& path) override;
    void Close(DeviceHandle handle) override;
    DeviceResult Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n,
                       std::int64_t deadlineMs) override;
    DeviceResult Read(DeviceHandle handle, std::uint8_t* data, std::size_t n, std::int64_t deadlineMs) override;
    std::size_t DiscardUnread(DeviceHandle handle) override;
    // The transfers with the time limit given at construction.
    DeviceResult Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n);
    DeviceResult Read(DeviceHandle handle, std::uint8_t* data, std::size_t n);
    int LastError() override { return lastError_; }
    OsVersion GetOsVersion() override;

    const std::string& folder() const { return folder_; }
    // Opens nodes without their lock: for test tools that look at a
    // simulator beside the program holding it. Locking is on by default.
    void SetLocking(bool on) { locking_ = on; }

private:
    DeviceResult Fail(int error);
    // Opens the node `path` (a character device or a socket) without its lock.
    DeviceHandle Connect(const std::string& path, bool characterDevice);
    // Waits until `handle` is ready for `events`; Failed after `deadlineMs`
    // (ETIMEDOUT) or on an error.
    DeviceResult WaitReady(DeviceHandle handle, short events, std::int64_t deadlineMs);

    std::string folder_;
    int timeoutMs_;
    int lastError_ = 0;
    std::string names_[DEVICE_INTERFACE_SLOTS];
    int nameCount_ = 0;
    std::map<DeviceHandle, std::string> lockedPaths_;  // the open handles whose node this process locked
    bool locking_ = true;
};

}  // namespace orvex

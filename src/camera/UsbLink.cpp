#include "camera/UsbLink.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Messages.h"
#include "platform/Clock.h"
#include "platform/DeviceLock.h"
#include "platform/Ui.h"
#include "settings/SettingsRecord.h"

namespace orvex {

UsbLinkState usbLink;
LinkBuffers linkBuffers;

std::uint8_t* Command() { return linkBuffers.commandBuffer.data(); }

namespace {

// Boxes the system shows itself, outside the message helper.
constexpr const char* SYSTEM_ERROR_CAPTION = "Error";

void ShowSystemError(const char* text) { ui().MessageBox(SYSTEM_ERROR_CAPTION, text, BoxIcon::Error); }

// The four characters that start four positions after the first "pid" of
// the path (the product id digits after "pid" and its separator). A path
// without "pid", or one that ends early, gives fewer characters.
void TakeDevicePid(const std::string& path) {
    usbLink.devicePid.fill('\0');
    std::size_t at = path.find("pid");
    if (at == std::string::npos) return;
    for (std::size_t i = 0; i < 4 && at + 4 + i < path.size(); ++i)
        usbLink.devicePid[i] = path[at + 4 + i];
}

bool PidMatches() { return std::strcmp(usbLink.devicePid.data(), EXPECTED_PID) == 0; }

// Set while a request and its reply are under way.
bool exchangeUnderWay = false;

// After a failed transfer the connection is out of step with the device:
// the rest of the failed reply may still come and would be taken for the
// next request's. A fresh connection starts clean. When the device cannot
// be opened again it is lost.
void ReconnectAfterFailure() {
    if (usbLink.cameraPath.empty()) return;  // never found: nothing to reopen
    Device& device = ProgramDevice();
    device.Close(usbLink.cameraDevice);
    usbLink.cameraDevice = device.Open(usbLink.cameraPath);
    if (usbLink.cameraDevice != INVALID_DEVICE) return;
    usbLink.cameraFound = 0;
    usbLink.cameraLost = 1;
}

}  // namespace

void ResetUsbLink() {
    usbLink = UsbLinkState{};
    linkBuffers.commandBuffer.fill(0);
    linkBuffers.replyBuffer.fill(0);
}

std::int64_t ReplyTimeLimitMs(std::size_t bytes, std::int64_t cameraDelayMs) {
    const auto readoutMs = FULL_FRAME_READOUT_LIMIT_MS * static_cast<std::int64_t>(bytes) /
                           static_cast<std::int64_t>(FULL_FRAME_BYTES);
    return std::max<std::int64_t>(cameraDelayMs, 0) + readoutMs + REPLY_MARGIN_MS;
}

bool CameraLost() { return usbLink.cameraLost != 0; }

bool CameraReachable() {
    if (!usbLink.cameraLost) return true;
    usbLink.cameraDevice = ProgramDevice().Open(usbLink.cameraPath);
    if (usbLink.cameraDevice == INVALID_DEVICE) return false;
    usbLink.cameraLost = 0;
    usbLink.cameraFound = 1;
    return true;
}

FindResult FindCamera() {
    Device& device = ProgramDevice();
    usbLink.cameraLost = 0;
    if (device.OpenInterfaceSet() == DeviceResult::Failed) {
        ShowMessage(MessageCode::FreeText, "Could not attach to PnP node");
        return FindResult::NoInterfaceSet;
    }
    bool opened = false;
    for (int index = 0; index < DEVICE_INTERFACE_SLOTS; ++index) {
        std::string path;
        InterfaceLookup lookup = device.GetInterface(index, path);
        if (lookup == InterfaceLookup::Absent) continue;
        if (lookup == InterfaceLookup::PathFailed || path.size() > DEVICE_PATH_LIMIT) {
            ShowSystemError("Could not find the system name for this HID device");
            device.CloseInterfaceSet();
            return FindResult::PathFailed;
        }
        TakeDevicePid(path);
        if (!PidMatches() && !settings.ignoreCameraVidPid) continue;

        DeviceHandle handle = device.Open(path);
        if (handle == INVALID_DEVICE && device.LastError() == EBUSY) {
            device.CloseInterfaceSet();
            ShowMessage(MessageCode::CameraInUse, DeviceLockHolder(path));
            usbLink.cameraFound = 0;
            return FindResult::InUse;
        }
        if (handle == INVALID_DEVICE) {
            ShowSystemError("Could not open HID device");
            device.CloseInterfaceSet();
            return FindResult::OpenFailed;
        }
        // A later match replaces an earlier one; the replaced handle is of
        // no further use.
        if (usbLink.cameraDevice != INVALID_DEVICE && usbLink.cameraDevice != handle)
            device.Close(usbLink.cameraDevice);
        usbLink.cameraDevice = handle;
        usbLink.cameraPath = path;
        opened = true;
    }
    device.CloseInterfaceSet();

    if (!opened) {
        ShowMessage(MessageCode::FreeText, "USB ORVEXIO device not found");
        usbLink.cameraFound = 0;
        return FindResult::NotFound;
    }
    OsVersion os = device.GetOsVersion();
    usbLink.legacyOs = (os.major == 4 && os.minor > 0) ? 1 : 0;
    if (settings.debugMode) {
        char text[160];
        std::snprintf(text, sizeof text, "Camera Found, \nORVEXIO = %6d\nO/S = %4d.%4d\nPID = %s",
                      static_cast<int>(usbLink.cameraDevice), os.major, os.minor,
                      usbLink.devicePid.data());
        ShowMessage(MessageCode::FreeText, text);
    }
    usbLink.cameraFound = 1;
    return FindResult::Ok;
}

LinkResult SendCommand(std::size_t n) {
    if (!CameraReachable()) return LinkResult::CameraLost;
    n = std::min(n, COMMAND_BUFFER_BYTES);
    Device& device = ProgramDevice();
    // Bytes a reply had too many would be taken for this request's reply.
    static_cast<void>(device.DiscardUnread(usbLink.cameraDevice));
    // A command run from the window while the write waits may build its own
    // request in commandBuffer: the bytes going out are this request's copy.
    std::array<std::uint8_t, COMMAND_BUFFER_BYTES> command;
    std::copy_n(linkBuffers.commandBuffer.begin(), n, command.begin());
    if (device.Write(usbLink.cameraDevice, command.data(), n, ProgramNowMs() + WRITE_LIMIT_MS) == DeviceResult::Failed) {
        ShowMessage(MessageCode::FreeText, "Could not write ORVEXIO Output - try rebooting USB device");
        ReconnectAfterFailure();
        return LinkResult::WriteFailed;
    }
    return LinkResult::Ok;
}

LinkResult ReadReply(std::size_t n, std::int64_t deadlineMs) {
    if (!CameraReachable()) return LinkResult::CameraLost;
    n = std::min(n, REPLY_BUFFER_BYTES);
    Device& device = ProgramDevice();
    if (device.Read(usbLink.cameraDevice, linkBuffers.replyBuffer.data(), n, deadlineMs) == DeviceResult::Failed) {
        char text[80];
        std::snprintf(text, sizeof text, "Error %d trying to read ORVEXIO data from USB\n", device.LastError());
        ShowMessage(MessageCode::FreeText, text);
        ReconnectAfterFailure();
        return LinkResult::ReadFailed;
    }
    return LinkResult::Ok;
}

void ReleaseCamera() {
    if (usbLink.cameraDevice != INVALID_DEVICE) ProgramDevice().Close(usbLink.cameraDevice);
    usbLink.cameraDevice = INVALID_DEVICE;
    usbLink.cameraPath.clear();
    usbLink.cameraFound = 0;
    usbLink.cameraLost = 0;
}

// A request without a reply: its failure has been shown and the connection
// set right; the exposure, guiding or telescope command goes on.
void Exchange(std::size_t commandBytes) { static_cast<void>(Exchange(commandBytes, 0, 0)); }

LinkResult Exchange(std::size_t commandBytes, std::size_t replyBytes, std::int64_t replyLimitMs) {
    if (exchangeUnderWay) return LinkResult::Busy;
    exchangeUnderWay = true;
    const std::int64_t start = ProgramNowMs();
    LinkResult result = SendCommand(commandBytes);
    if (result == LinkResult::Ok && replyBytes > 0) result = ReadReply(replyBytes, start + replyLimitMs);
    exchangeUnderWay = false;
    return result;
}

}  // namespace orvex

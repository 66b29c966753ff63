#pragma once
// The USB link to the camera device: discovery, the shared command and reply
// buffers, and the two transfers every request is made of. All the program's
// hardware (main camera, guide camera, guide port, both serial ports) sits
// behind this one device.
//
// Transfer failures are reported to the user and otherwise ignored: the
// caller goes on, with whatever replyBuffer holds after a failed read.

#include <array>
#include <cstddef>
#include <cstdint>

#include "camera/CommandBlock.h"
#include "platform/Device.h"

namespace orvex {

// Product id a camera's device path must carry (unless the setting
// ignoreCameraVidPid is on).
constexpr const char* EXPECTED_PID = "0105";
constexpr std::size_t REPLY_BUFFER_BYTES = 1200000;
constexpr std::size_t TELESCOPE_REPLY_CHARS = 34;

// FindCamera results.
enum class [[nodiscard]] FindResult {
    Ok,
    NoInterfaceSet,  // "Could not attach to PnP node"
    PathFailed,      // "Could not find the system name ..."
    OpenFailed,      // "Could not open HID device"
    NotFound,        // "USB ORVEXIO device not found"
};

// Results of the two transfers.
enum class [[nodiscard]] LinkResult {
    Ok,
    WriteFailed,  // "Could not write ORVEXIO Output ..."
    ReadFailed,   // "Error <code> trying to read ORVEXIO data from USB"
};

// Link state. It lives for the whole run; the device is never closed.
struct UsbLinkState {
    DeviceHandle cameraDevice = INVALID_DEVICE;
    std::int32_t cameraFound = 0;  // 1 after a successful FindCamera
    std::int32_t legacyOs = 0;     // OS version 4.x with x above 0
    std::array<char, 5> devicePid{};  // from the path of the last interface examined
    std::array<char, TELESCOPE_REPLY_CHARS> telescopeReply{};
    std::array<char, TELESCOPE_REPLY_CHARS> telescopeStatusReply{};
    std::int16_t filterPosition = 1;  // 1..noOfFilters
    int filterWheelPort = 1;          // the serial port the telescope does not use
    std::uint8_t guidePortBits = 0;   // west 1, south 2, north 4, east 8
};

// The buffers every exchange goes through; they hold only the latest one.
struct LinkBuffers {
    std::array<std::uint8_t, COMMAND_BUFFER_BYTES> commandBuffer;
    std::array<std::uint8_t, REPLY_BUFFER_BYTES> replyBuffer;  // every read lands at its start
};

extern UsbLinkState usbLink;
extern LinkBuffers linkBuffers;

// Back to the start-up state: no camera, buffers zeroed. Does not close a
// device (the installed Device owns its handles).
void ResetUsbLink();

// Finds and opens the camera device: examines interface slots 0..19 of the
// installed Device, skips those whose path's product id is not "0105"
// (unless ignoreCameraVidPid is on) and opens each match; the last match
// wins. Sets cameraDevice, cameraFound, devicePid and legacyOs and shows the
// messages of each failure (and, with debugMode, a report of the device
// found).
FindResult FindCamera();

// Writes the first n bytes of commandBuffer in one write. On failure shows
// "Could not write ORVEXIO Output - try rebooting USB device" and returns
// WriteFailed.
LinkResult SendCommand(std::size_t n);

// Reads n bytes into the start of replyBuffer in one read (n is limited to
// the buffer). On failure shows "Error <code> trying to read ORVEXIO data
// from USB" and returns ReadFailed.
LinkResult ReadReply(std::size_t n);

// One request as every caller makes it: SendCommand(commandBytes), then,
// for a request with a reply, ReadReply(replyBytes) even after a failed
// write. A failure has been shown to the user by then and is otherwise
// ignored: the caller goes on with whatever replyBuffer holds.
void Exchange(std::size_t commandBytes);
void Exchange(std::size_t commandBytes, std::size_t replyBytes);

}  // namespace orvex

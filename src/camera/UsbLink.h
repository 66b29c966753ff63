#pragma once
// The USB link to the camera device: discovery, the shared command and reply
// buffers, and the two transfers every request is made of. All the program's
// hardware (main camera, guide camera, guide port, both serial ports) sits
// behind this one device.
//
// Every transfer ends by a deadline counted from the start of its request:
// what the camera legitimately takes for it plus REPLY_MARGIN_MS
// (ReplyTimeLimitMs), the window pumped while it waits. A failure is shown
// to the user where it happens and the caller is told (LinkResult); a read
// that failed leaves replyBuffer's contents of no use, so callers keep what
// they had. After a failed transfer the connection is out of step with the
// device (the late reply would be taken for the next request), so the link
// closes it and opens the device afresh; when that fails the camera is lost:
// cameraFound drops to 0, the next camera command finds the camera again,
// and until then exchanges fail at once without a message of their own.
// Bytes a reply had too many are thrown away before the next request.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/CommandBlock.h"
#include "platform/Device.h"

namespace orvex {

// Product id a camera's device path must carry (unless the setting
// ignoreCameraVidPid is on).
constexpr const char* EXPECTED_PID = "0105";
constexpr std::size_t REPLY_BUFFER_BYTES = 1200000;
constexpr std::size_t TELESCOPE_REPLY_CHARS = 34;

// Time limits of the transfers, from the start of their request. A request
// is a few dozen bytes; a full main frame reads out in 2 to 3 seconds and
// smaller reads in their share of that; a serial read is answered at once
// with what the port holds.
constexpr std::int64_t WRITE_LIMIT_MS = 1000;
constexpr std::int64_t FULL_FRAME_READOUT_LIMIT_MS = 3000;
constexpr std::int64_t REPLY_MARGIN_MS = 1500;

// The time limit of a reply of `bytes` that the camera sends after waiting
// `cameraDelayMs`: the delay, the bytes' share of a full frame's readout and
// the margin (a serial read: 1.5 s; a full frame of a 1 s camera-timed
// exposure: 5.5 s).
std::int64_t ReplyTimeLimitMs(std::size_t bytes, std::int64_t cameraDelayMs);

// FindCamera results.
enum class [[nodiscard]] FindResult {
    Ok,
    NoInterfaceSet,  // "Could not attach to PnP node"
    PathFailed,      // "Could not find the system name ..."
    OpenFailed,      // "Could not open HID device"
    NotFound,        // "USB ORVEXIO device not found"
    InUse,           // "Sorry, the camera is in use by ...": another process holds it
};

// Results of the two transfers.
enum class [[nodiscard]] LinkResult {
    Ok,
    WriteFailed,  // "Could not write ORVEXIO Output ..."
    ReadFailed,   // "Error <code> trying to read ORVEXIO data from USB"
    CameraLost,   // not tried: the camera went away (shown when it did)
    Busy,         // not tried: a command run from the window while a transfer waited
};

// Link state. It lives for the whole run; the device is closed only to be
// opened afresh after a failed transfer.
struct UsbLinkState {
    DeviceHandle cameraDevice = INVALID_DEVICE;
    std::string cameraPath;        // the device path FindCamera opened
    std::int32_t cameraFound = 0;  // 1 after a successful FindCamera, 0 again once the camera is lost
    std::int32_t cameraLost = 0;   // the camera went away after it was found
    std::int32_t legacyOs = 0;     // OS version 4.x with x above 0
    std::array<char, 5> devicePid{};  // from the path of the last interface examined
    std::array<char, TELESCOPE_REPLY_CHARS> telescopeReply{};
    std::array<char, TELESCOPE_REPLY_CHARS> telescopeStatusReply{};
    std::int16_t filterPosition = 1;  // 1..noOfFilters
    std::uint8_t guidePortBits = 0;   // west 1, south 2, north 4, east 8
};

// The buffers every exchange goes through; they hold only the latest one.
struct LinkBuffers {
    std::array<std::uint8_t, COMMAND_BUFFER_BYTES> commandBuffer;
    std::array<std::uint8_t, REPLY_BUFFER_BYTES> replyBuffer;  // every read lands at its start
};

extern UsbLinkState usbLink;
extern LinkBuffers linkBuffers;

// The start of commandBuffer, where each request builds its command block.
std::uint8_t* Command();

// Back to the start-up state: no camera, buffers zeroed. Does not close a
// device (the installed Device owns its handles).
void ResetUsbLink();

// Finds and opens the camera device: examines interface slots 0..19 of the
// installed Device, skips those whose path's product id is not "0105"
// (unless ignoreCameraVidPid is on) and opens each match; the last match
// wins. Sets cameraDevice, cameraFound, devicePid and legacyOs and shows the
// messages of each failure (and, with debugMode, a report of the device
// found). A camera another process holds (the program or the INDI driver:
// one owner at a time) says "Sorry, the camera is in use by ..." with the
// holder's name, is left alone, and FindCamera returns InUse.
FindResult FindCamera();

// Writes the first n bytes of commandBuffer in one write, after throwing
// away what the device sent and nobody read. On failure shows "Could not
// write ORVEXIO Output - try rebooting USB device", opens the device afresh
// and returns WriteFailed.
LinkResult SendCommand(std::size_t n);

// Reads n bytes into the start of replyBuffer in one read (n is limited to
// the buffer), over by `deadlineMs` on the program clock. On failure shows
// "Error <code> trying to read ORVEXIO data from USB" (110 for a reply that
// did not come in time, 19 for a device gone), opens the device afresh and
// returns ReadFailed.
LinkResult ReadReply(std::size_t n, std::int64_t deadlineMs);

// Closes the camera device and forgets it, so that another process may open
// it (the INDI driver's disconnect); the next camera command finds it again.
void ReleaseCamera();

// One request as every caller makes it: SendCommand(commandBytes), then, for
// a request with a reply, ReadReply(replyBytes) with the deadline
// `replyLimitMs` from the request's start (no read after a failed write: the
// request never went out). A request without a reply has nothing to give
// back: its failure has been shown, and the link was set right. The window
// is pumped while a transfer waits, so a command may run meanwhile: a request
// it makes then is not sent (Busy), since its reply and the one awaited would
// be taken for each other.
void Exchange(std::size_t commandBytes);
LinkResult Exchange(std::size_t commandBytes, std::size_t replyBytes, std::int64_t replyLimitMs);

// True once the camera has gone away and could not be opened again (until a
// FindCamera finds it): procedures end rather than go on without it.
bool CameraLost();

// True when the camera can be talked to: a lost camera is opened again,
// quietly, if it has come back. (Never found at all counts as reachable: the
// exchange then fails and says so.)
bool CameraReachable();

}  // namespace orvex

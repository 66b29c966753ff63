#pragma once
// The camera requests: each builds its command block in commandBuffer, sends
// it, and for the reads takes the reply into replyBuffer (camera/UsbLink.h,
// Exchange). Failures are shown to the user; the reads tell their callers,
// whose replyBuffer is then of no use.

#include <cstddef>
#include <cstdint>

#include "camera/CommandBlock.h"
#include "camera/UsbLink.h"

namespace orvex {

// CMD_CLEAR of `camera` with CLEAR_FULL or CLEAR_PARTIAL (8 bytes). A full
// clear starts a new exposure; a partial one keeps the sensor clean while an
// exposure goes on.
void ClearSensor(int camera, std::uint8_t clearValue);

// The start-up form of CMD_READ_TIMED: value 3, no parameter block, no
// reply (8 bytes). Sent once after each discovery.
void SendStartupRequest();

// Bytes a read of `window` from `camera` returns: 2 a pixel from the main
// camera (low byte first), 1 from the guide camera; limited to the reply
// buffer.
std::size_t ReplyBytesFor(int camera, const ReadWindow& window);

// CMD_READ: the camera reads `window` at once (18 bytes written), then the
// reply is read into replyBuffer within its readout time and margin.
LinkResult ReadCameraWindow(std::uint8_t readFlags, int camera, const ReadWindow& window);

// CMD_READ_TIMED of the main camera: the camera waits `delayMs` before it
// reads `window` (22 bytes written), then the reply is read into
// replyBuffer within the delay, its readout time and margin.
LinkResult ReadCameraWindowTimed(std::uint8_t readFlags, const ReadWindow& window, std::uint32_t delayMs);

// CMD_GUIDE_PORT with usbLink.guidePortBits (8 bytes). The lines stay as set
// until the next call.
void SendGuidePort();

}  // namespace orvex

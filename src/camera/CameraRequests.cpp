/*
 * Sends the camera requests through the shared command buffer. BuildCommandBlock writes the
 * header, the reads then add the window block and, for timed reads, the delay. Exchange writes the
 * given number of bytes and, for reads, takes the expected reply within a limit from
 * ReplyTimeLimitMs.
 */
#include "camera/CameraRequests.h"

#include <algorithm>

#include "camera/UsbLink.h"

namespace orvex {

void ClearSensor(int camera, std::uint8_t clearValue) {
    // The value is the kind of clear, and the index names the camera.
    BuildCommandBlock(Command(), COMMAND_BLOCK_BYTES, CMD_CLEAR, clearValue,
                      static_cast<std::uint16_t>(camera), 0);
    Exchange(COMMAND_BLOCK_BYTES);
}

void SendStartupRequest() {
    BuildCommandBlock(Command(), COMMAND_BLOCK_BYTES, CMD_READ_TIMED, STARTUP_READ_VALUE, 0, 0);
    Exchange(COMMAND_BLOCK_BYTES);
}

std::size_t ReplyBytesFor(int camera, const ReadWindow& window) {
    // A full main frame is 500 x 290 x 2 = 290000 bytes; the same frame from the guider is 145000.
    std::size_t bytesPerPixel = camera == CAMERA_GUIDER ? 1 : 2;
    std::size_t bytes = std::size_t{window.width} * window.height * bytesPerPixel;
    return std::min(bytes, REPLY_BUFFER_BYTES);
}

LinkResult ReadCameraWindow(std::uint8_t readFlags, int camera, const ReadWindow& window) {
    // Clearing 24 bytes covers the header and the 14-byte timed block, so no bytes of an earlier
    // request follow the window block.
    BuildCommandBlock(Command(), 24, CMD_READ, readFlags, static_cast<std::uint16_t>(camera),
                      WINDOW_BLOCK_BYTES);
    PutWindowBlock(Command() + BLOCK_PARAMETERS, window);
    const std::size_t replyBytes = ReplyBytesFor(camera, window);
    return Exchange(COMMAND_BLOCK_BYTES + WINDOW_BLOCK_BYTES, replyBytes, ReplyTimeLimitMs(replyBytes, 0));
}

LinkResult ReadCameraWindowTimed(std::uint8_t readFlags, const ReadWindow& window, std::uint32_t delayMs) {
    BuildCommandBlock(Command(), 24, CMD_READ_TIMED, readFlags, CAMERA_MAIN,
                      TIMED_WINDOW_BLOCK_BYTES);
    PutWindowBlock(Command() + BLOCK_PARAMETERS, window);
    // The delay follows the window block, at offset 10 of the parameters.
    PutDelay(Command() + BLOCK_PARAMETERS, delayMs);
    const std::size_t replyBytes = ReplyBytesFor(CAMERA_MAIN, window);
    return Exchange(COMMAND_BLOCK_BYTES + TIMED_WINDOW_BLOCK_BYTES, replyBytes, ReplyTimeLimitMs(replyBytes, delayMs));
}

void SendGuidePort() {
    BuildCommandBlock(Command(), COMMAND_BLOCK_BYTES, CMD_GUIDE_PORT, usbLink.guidePortBits, 0, 0);
    Exchange(COMMAND_BLOCK_BYTES);
}

}  // namespace orvex

/*
 * Sends text to the camera's serial ports and reads their replies through command blocks exchanged
 * over the USB link, and drives the filter wheel with a select command. Replies arrive in
 * linkBuffers.replyBuffer and are copied as text into usbLink.telescopeReply or
 * telescopeStatusReply. An acknowledged read first asks for a status byte and fetches the reply
 * only when the port has something to say.
 */
#include "camera/SerialPort.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "camera/CommandBlock.h"
#include "camera/UsbLink.h"
#include "settings/FilterWheelPort.h"
#include "settings/SettingsRecord.h"

namespace orvex {

namespace {

// Copies the reply up to its first '#' (which becomes the end of the text);
// without one, all 33 bytes and a terminating zero.
void CopyReplyText(std::array<char, TELESCOPE_REPLY_CHARS>& text) {
    const std::uint8_t* reply = linkBuffers.replyBuffer.data();
    for (std::size_t i = 0; i < SERIAL_REPLY_BYTES; ++i) {
        // The '#' is replaced by the end of the text rather than kept, so "12:34#" gives "12:34".
        if (reply[i] == SERIAL_REPLY_END) {
            text[i] = '\0';
            return;
        }
        text[i] = static_cast<char>(reply[i]);
    }
    text[SERIAL_REPLY_BYTES] = '\0';
}

// count is both the number of bytes asked of the port and the reply length the exchange expects,
// and it also sets the time limit.
LinkResult RequestSerialBytes(int port, std::size_t count) {
    BuildCommandBlock(Command(), COMMAND_BLOCK_BYTES, CMD_SERIAL_READ, 0,
                      static_cast<std::uint16_t>(port), static_cast<std::uint16_t>(count));
    return Exchange(COMMAND_BLOCK_BYTES, count, ReplyTimeLimitMs(count, 0));
}

}  // namespace

void SerialWrite(int port, const char* text, int count) {
    // A negative count becomes 0, and a count above SERIAL_WRITE_LIMIT is cut to it; the block
    // announces n bytes.
    std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(SERIAL_WRITE_LIMIT)));
    BuildCommandBlock(Command(), COMMAND_BUFFER_BYTES, CMD_SERIAL_WRITE, 0,
                      static_cast<std::uint16_t>(port), static_cast<std::uint16_t>(n));
    // Copies at most n bytes and stops at the text's terminating zero.
    std::size_t length = std::min(std::strlen(text), n);
    std::memcpy(Command() + BLOCK_PARAMETERS, text, length);
    // Sends the block header plus the n parameter bytes; the link's result is not examined here.
    Exchange(COMMAND_BLOCK_BYTES + n);
}

void SerialRead(int port) {
    if (RequestSerialBytes(port, SERIAL_REPLY_BYTES) != LinkResult::Ok) {
        usbLink.telescopeReply[0] = '\0';  // what replyBuffer holds is no reply of the port's
        return;
    }
    CopyReplyText(usbLink.telescopeReply);
}

void SerialReadAcknowledged(int port) {
    usbLink.telescopeStatusReply[0] = '\0';
    if (RequestSerialBytes(port, SERIAL_STATUS_BYTES) != LinkResult::Ok) return;
    // A status byte of STATUS_NOTHING_TO_SAY ends the read with the reply left empty and no second
    // request.
    if (linkBuffers.replyBuffer[0] == STATUS_NOTHING_TO_SAY) return;
    if (RequestSerialBytes(port, SERIAL_REPLY_BYTES) != LinkResult::Ok) return;
    CopyReplyText(usbLink.telescopeStatusReply);
}

FilterResult SelectFilter() {
    int n = usbLink.filterPosition;
    // Positions outside 1..FILTER_POSITIONS are refused before anything is sent.
    if (n < 1 || n > FILTER_POSITIONS) return FilterResult::NoSuchPosition;
    const char command[FILTER_COMMAND_BYTES + 1] = {
        static_cast<char>(FILTER_COMMAND_START), static_cast<char>(FILTER_COMMAND_SELECT),
        static_cast<char>(n), static_cast<char>(FILTER_CHECKSUM_BASE + n), '\0'};
    // The filter wheel's port is derived from the telescope COM port setting by
    // FilterWheelSerialPort.
    SerialWrite(FilterWheelSerialPort(settings.comPortForTelescope), command, FILTER_COMMAND_BYTES);
    return FilterResult::Ok;
}

}  // namespace orvex

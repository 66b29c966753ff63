#pragma once
// The camera's two serial ports (0 and 1): the LX200 telescope on one, the
// filter wheel on the other. Data passes through the camera device: a write
// carries the bytes in its parameter block, a read asks for a fixed number
// of bytes and gets them in the reply (zero bytes where the port had none).

#include <cstddef>
#include <cstdint>

namespace orvex {

constexpr std::size_t SERIAL_REPLY_BYTES = 33;
constexpr std::size_t SERIAL_STATUS_BYTES = 1;
constexpr char SERIAL_REPLY_END = '#';
constexpr char STATUS_NOTHING_TO_SAY = '0';

// Filter wheel command: FILTER_COMMAND_START, FILTER_COMMAND_SELECT, n,
// FILTER_CHECKSUM_BASE + n. Positions 1..8; the eighth continues the rule of
// the first seven (A5 01 08 AE).
constexpr std::uint8_t FILTER_COMMAND_START = 0xA5;
constexpr std::uint8_t FILTER_COMMAND_SELECT = 0x01;
constexpr std::uint8_t FILTER_CHECKSUM_BASE = 0xA6;
constexpr int FILTER_COMMAND_BYTES = 4;
constexpr int FILTER_POSITIONS = 8;

// CMD_SERIAL_WRITE to `port`: the bytes of `text` up to its terminating zero,
// padded with zeros to `count` bytes; 8 + count bytes are written (count is
// limited to what fits the command buffer, 56).
void SerialWrite(int port, const char* text, int count);

// CMD_SERIAL_READ of 33 bytes from `port`; usbLink.telescopeReply becomes the
// reply up to its first '#' (all 33 bytes when there is none), or empty when
// the read failed.
void SerialRead(int port);

// CMD_SERIAL_READ of one status byte from `port`. '0' leaves
// usbLink.telescopeStatusReply empty; any other byte is followed by the
// 33-byte read of SerialRead, whose text goes to telescopeStatusReply (empty
// when either read failed).
void SerialReadAcknowledged(int port);

// SelectFilter results.
enum class [[nodiscard]] FilterResult {
    Ok,
    NoSuchPosition,  // outside 1..FILTER_POSITIONS: nothing was sent
};

// Sends the filter wheel command for usbLink.filterPosition to
// the port the telescope does not use (no reply, so Ok says nothing of the wheel).
FilterResult SelectFilter();

}  // namespace orvex

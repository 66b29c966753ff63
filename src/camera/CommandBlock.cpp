/*
 * Writes and reads the little-endian fields of camera command blocks. BuildCommandBlock must run
 * before PutWindowBlock and PutDelay, because it zeroes the area they write into.
 */
#include "camera/CommandBlock.h"

#include <algorithm>
#include <cstring>

namespace orvex {

void PutUint16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    // 0x1234 is stored as 0x34 followed by 0x12.
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutUint32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t GetUint16(const std::uint8_t* at) {
    // The bytes are promoted to int before the shift, so at[1] << 8 keeps its bits.
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t GetUint32(const std::uint8_t* at) {
    // Each byte is widened to 32 bits before it is shifted, so byte 3 shifted by 24 stays an
    // unsigned value and cannot overflow an int.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void BuildCommandBlock(std::uint8_t* buffer, std::size_t clearBytes, std::uint8_t code,
                       std::uint16_t value, std::uint16_t index, std::uint16_t length) {
    // Clearing stops at the buffer size, so a larger clearBytes never writes past the buffer.
    std::memset(buffer, 0, std::min(clearBytes, COMMAND_BUFFER_BYTES));
    buffer[BLOCK_TYPE] = REQUEST_TYPE_OUT;
    buffer[BLOCK_CODE] = code;
    PutUint16(buffer + BLOCK_VALUE, value);
    PutUint16(buffer + BLOCK_INDEX, index);
    PutUint16(buffer + BLOCK_LENGTH, length);
}

void PutWindowBlock(std::uint8_t* parameters, const ReadWindow& window) {
    PutUint16(parameters + WINDOW_X, window.x);
    PutUint16(parameters + WINDOW_Y, window.y);
    PutUint16(parameters + WINDOW_WIDTH, window.width);
    PutUint16(parameters + WINDOW_HEIGHT, window.height);
    // Each binning takes one byte, at offsets 8 and 9.
    parameters[WINDOW_X_BINNING] = window.xBinning;
    parameters[WINDOW_Y_BINNING] = window.yBinning;
}

void PutDelay(std::uint8_t* parameters, std::uint32_t delayMs) {
    PutUint32(parameters + WINDOW_DELAY, delayMs);
}

}  // namespace orvex

#pragma once
// The camera command block: the 8-byte header written before every request
// to the camera device, and the window block that follows it in the read
// requests. All multi-byte fields are little-endian.
//
//   offset 0  request type  always REQUEST_TYPE_OUT
//          1  request code  CMD_...
//          2  value (16)    request-specific; only the low byte is used
//          4  index (16)    camera (CAMERA_MAIN, CAMERA_GUIDER) or serial port
//          6  length (16)   parameter bytes that follow; for CMD_SERIAL_READ
//                           the number of bytes asked for
//          8  parameter block

#include <cstddef>
#include <cstdint>

namespace orvex {

constexpr std::uint8_t REQUEST_TYPE_OUT = 0x40;

// Request codes.
constexpr std::uint8_t CMD_CLEAR = 1;
constexpr std::uint8_t CMD_READ_TIMED = 2;  // the camera waits the delay, then reads
constexpr std::uint8_t CMD_READ = 3;        // the camera reads at once
constexpr std::uint8_t CMD_GUIDE_PORT = 9;
constexpr std::uint8_t CMD_SERIAL_WRITE = 10;
constexpr std::uint8_t CMD_SERIAL_READ = 11;

// Values of CMD_CLEAR.
constexpr std::uint8_t CLEAR_FULL = 0;
constexpr std::uint8_t CLEAR_PARTIAL = 8;

// Read flags: the value of the read requests. Reading one field leaves the
// other integrating.
constexpr std::uint8_t READ_FIELD_1 = 1;
constexpr std::uint8_t READ_FIELD_2 = 2;
constexpr std::uint8_t READ_FIELDS_BOTH = 3;
// Value of the start-up form of CMD_READ_TIMED (no parameter block).
constexpr std::uint8_t STARTUP_READ_VALUE = 3;

// Camera indexes.
constexpr int CAMERA_MAIN = 0;
constexpr int CAMERA_GUIDER = 1;

// The sensor as both cameras deliver it.
constexpr int SENSOR_COLUMNS = 500;
constexpr int SENSOR_ROWS = 290;
constexpr std::size_t FULL_FRAME_BYTES = 290000;    // main camera, 2 bytes a pixel
constexpr std::size_t GUIDER_FRAME_BYTES = 145000;  // guide camera, 1 byte a pixel
constexpr int FOCUS_WINDOW_SIZE = 128;
constexpr std::size_t FOCUS_WINDOW_BYTES = 32768;

// Block sizes.
constexpr std::size_t COMMAND_BLOCK_BYTES = 8;
constexpr std::size_t WINDOW_BLOCK_BYTES = 10;        // CMD_READ
constexpr std::size_t TIMED_WINDOW_BLOCK_BYTES = 14;  // CMD_READ_TIMED: window + delay
constexpr std::size_t COMMAND_BUFFER_BYTES = 64;
constexpr std::size_t SERIAL_WRITE_LIMIT = COMMAND_BUFFER_BYTES - COMMAND_BLOCK_BYTES;

// Header field offsets.
constexpr std::size_t BLOCK_TYPE = 0;
constexpr std::size_t BLOCK_CODE = 1;
constexpr std::size_t BLOCK_VALUE = 2;
constexpr std::size_t BLOCK_INDEX = 4;
constexpr std::size_t BLOCK_LENGTH = 6;
constexpr std::size_t BLOCK_PARAMETERS = 8;

// Window block field offsets (from the start of the parameter block).
constexpr std::size_t WINDOW_X = 0;
constexpr std::size_t WINDOW_Y = 2;
constexpr std::size_t WINDOW_WIDTH = 4;
constexpr std::size_t WINDOW_HEIGHT = 6;
constexpr std::size_t WINDOW_X_BINNING = 8;
constexpr std::size_t WINDOW_Y_BINNING = 9;
constexpr std::size_t WINDOW_DELAY = 10;  // 32-bit milliseconds

// A part of the sensor to read.
struct ReadWindow {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = SENSOR_COLUMNS;
    std::uint16_t height = SENSOR_ROWS;
    std::uint8_t xBinning = 1;
    std::uint8_t yBinning = 1;
};

constexpr ReadWindow FULL_FRAME_WINDOW{};

// Zeroes the first `clearBytes` bytes of `buffer` (at most
// COMMAND_BUFFER_BYTES) and writes the header.
void BuildCommandBlock(std::uint8_t* buffer, std::size_t clearBytes, std::uint8_t code,
                       std::uint16_t value, std::uint16_t index, std::uint16_t length);

// Writes the window block at `parameters`; the delay only for timed reads.
void PutWindowBlock(std::uint8_t* parameters, const ReadWindow& window);
void PutDelay(std::uint8_t* parameters, std::uint32_t delayMs);

// Little-endian field access.
void PutUint16(std::uint8_t* at, std::uint16_t value);
void PutUint32(std::uint8_t* at, std::uint32_t value);
std::uint16_t GetUint16(const std::uint8_t* at);
std::uint32_t GetUint32(const std::uint8_t* at);

}  // namespace orvex

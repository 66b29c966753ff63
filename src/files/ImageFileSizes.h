#pragma once
// Image files carry no magic number: the program tells them apart by their
// exact size in bytes.

#include <cstdint>

namespace orvex {

// Raw image file: rows of 510 little-endian words, no header.
constexpr int RAW_ROW_BYTES = 1020;
constexpr std::int64_t RAW_FILE_BYTES = 295800;        // 290 rows
constexpr std::int64_t SHORT_RAW_FILE_BYTES = 261120;  // 256 rows

// FITS files of this program. The current form is a valid FITS file: two
// header blocks, the data, and zero bytes up to a whole 2880-byte block.
// Earlier versions stopped 320 bytes short of that (303040 bytes); both are
// read alike.
constexpr std::int64_t FITS_FILE_BYTES = 305280;             // 16-bit, 106 blocks
constexpr std::int64_t FITS_UNPADDED_FILE_BYTES = 303040;    // 16-bit, earlier form
constexpr std::int64_t FITS_EIGHT_BIT_FILE_BYTES = 155520;   // 8-bit, 54 blocks
constexpr std::int64_t FITS_ONE_BLOCK_FILE_BYTES = 300160;   // older form, 36 cards, 290 rows
constexpr std::int64_t FITS_SHORT_FILE_BYTES = 267840;       // oldest form, 36 cards, 256 rows

// What a file of a given size is, and the FITS reader kind it takes.
enum class ImageFileKind {
    Unknown,
    Raw,         // 290 rows
    ShortRaw,    // 256 rows
    FitsKind3,   // current or earlier 16-bit form, 72 cards
    FitsKind2,   // one header block, 290 rows
    FitsKind1,   // one header block, 256 rows
    FitsEightBit,  // 72 cards, one byte a pixel
};

constexpr ImageFileKind ImageFileKindForSize(std::int64_t bytes) {
    switch (bytes) {
        case RAW_FILE_BYTES: return ImageFileKind::Raw;
        case SHORT_RAW_FILE_BYTES: return ImageFileKind::ShortRaw;
        case FITS_FILE_BYTES:
        case FITS_UNPADDED_FILE_BYTES: return ImageFileKind::FitsKind3;
        case FITS_ONE_BLOCK_FILE_BYTES: return ImageFileKind::FitsKind2;
        case FITS_SHORT_FILE_BYTES: return ImageFileKind::FitsKind1;
        case FITS_EIGHT_BIT_FILE_BYTES: return ImageFileKind::FitsEightBit;
        default: return ImageFileKind::Unknown;
    }
}

// True for the sizes a calibration or operand FITS file may have (the
// 72-card 16-bit forms).
constexpr bool IsOperandFitsSize(std::int64_t bytes) {
    return ImageFileKindForSize(bytes) == ImageFileKind::FitsKind3;
}

// True for the two raw image file sizes.
constexpr bool IsRawFileSize(std::int64_t bytes) {
    return bytes == RAW_FILE_BYTES || bytes == SHORT_RAW_FILE_BYTES;
}

}  // namespace orvex

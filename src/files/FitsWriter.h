#pragma once
// Writes an image as a FITS file of this program: the 72 header cards
// (FitsCards.h), then the 290 rows of 512 pixels, then zero bytes up to a
// whole 2880-byte block, so that any FITS reader takes the file.
//
// 16-bit data: each word big-endian; the pixel itself when
// unsignedIntegerFormat is set, otherwise the pixel minus 32768 as a
// two's-complement word (BZERO 32768 brings it back). 305280 bytes.
// 8-bit data: the high byte of every pixel (BZERO 0). 155520 bytes.

#include <cstdint>
#include <string>

#include "platform/AtomicFile.h"

namespace orvex {

enum class [[nodiscard]] FileWriteResult { Ok = 0, Failed = 1 };

// Writes `image` (a full frame, 512 words a row) to `path`, a "c:\..." path
// or a path of this system. Creates the auto-save folder first (an existing
// one is fine). The file is replaced only once the new one is complete: a
// failed write returns FileWriteResult::Failed and leaves an earlier file as it
// was. Shows nothing; the callers report a failure.
FileWriteResult WriteFits(const std::string& path, const std::uint16_t* image, bool eightBit);

// The bytes of that file written to `file`, for a caller that names the
// file itself (the automatic save); false when a write fails.
bool WriteFitsContent(AtomicFile& file, const std::uint16_t* image, bool eightBit);

// Makes the settings' auto-save folder and its parents (an existing one is
// fine).
void CreateAutoSaveFolder();

}  // namespace orvex

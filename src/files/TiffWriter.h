#pragma once
// Exports an image as an 8-bit greyscale TIFF file for other programs: the
// high byte of every pixel of columns 0..509, the 290 rows stretched to 372
// so that the picture has the proportions of the sensor. Little-endian, one
// directory of 13 entries, 12 uncompressed strips of 31 rows; 189978 bytes.
// There is no TIFF reader.

#include <cstdint>
#include <string>

#include "files/FitsWriter.h"

namespace orvex {

constexpr int TIFF_WIDTH = 510;
constexpr int TIFF_ROWS = 372;
constexpr int TIFF_ROWS_PER_STRIP = 31;
constexpr int TIFF_STRIPS = 12;
constexpr int TIFF_HEADER_BYTES = 258;  // everything before the pixels
constexpr int TIFF_PIXEL_BYTES = TIFF_WIDTH * TIFF_ROWS;            // 189720
constexpr int TIFF_FILE_BYTES = TIFF_HEADER_BYTES + TIFF_PIXEL_BYTES;  // 189978



// Writes `image` (a full frame, 512 words a row) to `path`, a "c:\..." path
// or a path of this system. The file is replaced only once the new one is
// complete: a failed write returns FileWriteResult::Failed and leaves an earlier
// file as it was. Shows nothing; the caller reports a failure.
FileWriteResult WriteTiff(const std::string& path, const std::uint16_t* image);

// Save as Tiff file (24334): the save dialog in TIFF mode, then WriteTiff of
// mainImage under the wait cursor; a failure shows message 22.
void CmdSaveAsTiff();

}  // namespace orvex

#pragma once
// Reads back FITS files of this program's own making. The reader goes by
// position: every value is taken from the card and columns where the writer
// puts it, and a file is recognised by its exact size (ImageFileSizes.h)
// and by the geometry of cards 2 to 5.

#include <cstdint>
#include <string>

namespace orvex {

class InputFile;

// ReadFits and ReadFitsOperand results.
enum class [[nodiscard]] FitsReadResult {
    Ok = 0,
    Failed = 1,   // cannot be opened, or ends early
    NotOurs = 2,  // not 16-bit 512 x 290 data as we write it
};

// Header kinds: 3 the 72-card form (current and earlier, data at 5760);
// 2 one header block of 36 cards and 290 rows; 1 the same with 256 rows;
// 4 the 72-card form with one byte a pixel.
constexpr int FITS_KIND_ONE_BLOCK_SHORT = 1;
constexpr int FITS_KIND_ONE_BLOCK = 2;
constexpr int FITS_KIND_CURRENT = 3;
constexpr int FITS_KIND_EIGHT_BIT = 4;

// Reads the file at `path` ("c:\..." or a path of this system) into
// mainImage and the header fields: object, telescope, instrument, observer,
// origin, date and time, the 15 processing history lines, fitsHistory and
// fitsComment; for kind 3 also unsignedIntegerFormat (from BZERO), the pixel
// sizes, exposure, focal length, aperture and filter. Kinds 1 and 2 are
// always signed. Each pixel is the stored big-endian word plus the offset
// (0 or 32768), modulo 65536; kind 1 leaves rows 256..289 at 0. Kind 4
// holds each pixel's high byte: the pixel becomes that byte times 256, and
// unsignedIntegerFormat is left alone (every 8-bit file has BZERO 0).
// Texts longer than their field are cut to it. The image is changed only
// when all its data arrived; fields read before a failure keep their new
// values.
FitsReadResult ReadFits(const std::string& path, int kind);
// The same from a file already open at its start (or bytes in memory).
FitsReadResult ReadFits(InputFile& file, int kind);

// Reads a 72-card file into `destination` (a full frame buffer) for dark
// subtraction, flat fields and merging: the same checks as kind 3, but only
// unsignedIntegerFormat and fitsPixelWidth are taken from the header.
FitsReadResult ReadFitsOperand(const std::string& path, std::uint16_t* destination);
FitsReadResult ReadFitsOperand(InputFile& file, std::uint16_t* destination);

}  // namespace orvex

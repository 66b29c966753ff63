#pragma once
// The raw image file ("Vyra File"): the rows of a frame as 510 little-endian
// 16-bit words each (columns 0..509; the two padding columns are not kept),
// no header. 290 rows make 295800 bytes; the short form of 256 rows makes
// 261120. By convention the names start with '~'.

#include <cstdint>
#include <string>

#include "files/ImageFileSizes.h"

namespace orvex {

class InputFile;

// WriteRawImage results: Ok, or the number of the message it showed.
enum class [[nodiscard]] RawWriteResult {
    Ok = 0,
    CreateFailed = 17,  // "Failed to Save Vyra File"
    ShortWrite = 18,    // "Unable to create/overwrite Vyra File"
};

// Writes rows 0..289 of mainImage to `path` (a "c:\..." path or a path of
// this system), showing the wait cursor while it writes. The file is
// replaced only once the new one is complete; after a failure the earlier
// file is still there, unchanged. Reports its own failures (messages 17 and
// 18), so callers show nothing more.
RawWriteResult WriteRawImage(const std::string& path);

// Reads `rows` rows of 1020 bytes from `file` into columns 0..509 of the
// rows of `destination` (512 words a row); columns 510 and 511 of each row
// reached are set to 0. A short read stops there: rows not reached keep
// their earlier contents.
void ReadRawRows(InputFile& file, std::uint16_t* destination, int rows);

// Reads a raw image file of either size into `destination`: 290 rows, or
// 256 rows with all 512 words of rows 256..289 set to 0.
void ReadRawImage(InputFile& file, std::uint16_t* destination);

}  // namespace orvex

// ReadDisplayBitmap: reads back an 8-bit BMP file for showing. Every size
// and offset in the file is checked against the file's real length and the
// picture buffer before a byte is copied.

#include <cstdio>
#include <cstring>

#include "imaging/Redisplay.h"
#include "platform/InputFile.h"

namespace orvex {
namespace {

constexpr long long FILE_HEADER_BYTES = 14;
constexpr long long MIN_INFO_HEADER_BYTES = 40;
constexpr long long MAX_WIDTH = IMAGE_STRIDE;
// Room for the headers, the largest picture and the padding of its rows.
constexpr long long MAX_FILE_BYTES = BITMAP_HEADER_BYTES + DISPLAY_BUFFER_BYTES + 4 * 1024;

// The file is read whole into this buffer; the program has one thread.
std::uint8_t fileBytes[MAX_FILE_BYTES];

std::uint32_t Get16(const std::uint8_t* at) { return at[0] | (static_cast<std::uint32_t>(at[1]) << 8); }
std::uint32_t Get32(const std::uint8_t* at) { return Get16(at) | (Get16(at + 2) << 16); }
std::int32_t GetSigned32(const std::uint8_t* at) { return static_cast<std::int32_t>(Get32(at)); }

struct Layout {
    std::int32_t width;
    std::int32_t height;     // rows, stored bottom row first
    long long paletteStart;  // offset of the colour table
    int colours;             // entries in the colour table
    long long pixelStart;
    long long rowBytes;      // a row in the file, padded to 4 bytes
};

// Checks the headers of the `length` bytes in fileBytes; false when anything
// is out of place or points outside the file.
bool CheckLayout(long long length, Layout& layout) {
    const std::uint8_t* b = fileBytes;
    if (length < FILE_HEADER_BYTES + MIN_INFO_HEADER_BYTES) return false;
    if (b[0] != 'B' || b[1] != 'M') return false;
    if (Get32(b + 2) != static_cast<std::uint64_t>(length)) return false;  // truncated or padded

    const long long infoBytes = Get32(b + 14);
    if (infoBytes < MIN_INFO_HEADER_BYTES || FILE_HEADER_BYTES + infoBytes > length) return false;
    const std::int32_t width = GetSigned32(b + 18);
    const std::int32_t height = GetSigned32(b + 22);
    if (width < 1 || width > MAX_WIDTH) return false;
    if (height < 1 || height > DISPLAY_BUFFER_BYTES) return false;  // bottom row first, as written
    if (Get16(b + 26) != 1 || Get16(b + 28) != 8 || Get32(b + 30) != 0) return false;  // planes, bits, BI_RGB

    const std::uint32_t coloursUsed = Get32(b + 46);
    if (coloursUsed > 256) return false;

    layout.width = width;
    layout.height = height;
    layout.paletteStart = FILE_HEADER_BYTES + infoBytes;
    layout.colours = coloursUsed == 0 ? 256 : static_cast<int>(coloursUsed);
    layout.pixelStart = Get32(b + 10);
    layout.rowBytes = (static_cast<long long>(width) + 3) / 4 * 4;

    if (static_cast<long long>(width) * layout.height > DISPLAY_BUFFER_BYTES) return false;
    if (layout.paletteStart + 4LL * layout.colours > layout.pixelStart) return false;
    return layout.pixelStart + layout.rowBytes * layout.height <= length;
}

}  // namespace

bool ReadDisplayBitmap(const std::string& path, DisplayBitmap& out) {
    InputFile file(path);
    return ReadDisplayBitmap(file, out);
}

bool ReadDisplayBitmap(InputFile& file, DisplayBitmap& out) {
    // The whole file, or -1 when it is missing, unreadable or too big to be
    // a display bitmap.
    const long long length = ReadWholeFile(file, fileBytes, sizeof fileBytes);
    Layout layout{};
    if (length < 0 || !CheckLayout(length, layout)) return false;

    out.width = layout.width;
    out.height = layout.height;
    out.palette = Palette{};
    const std::uint8_t* colour = fileBytes + layout.paletteStart;
    for (int i = 0; i < layout.colours; ++i, colour += 4) out.palette[i] = {colour[0], colour[1], colour[2], 0};
    for (int r = 0; r < layout.height; ++r) {
        const int fileRow = layout.height - 1 - r;
        std::memcpy(out.pixels.data() + static_cast<long long>(r) * layout.width,
                    fileBytes + layout.pixelStart + fileRow * layout.rowBytes, static_cast<std::size_t>(layout.width));
    }
    return true;
}

}  // namespace orvex

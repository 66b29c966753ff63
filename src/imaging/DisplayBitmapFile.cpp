// WriteDisplayBitmap: the 8-bit view as the BMP file the main window loads
// and printing sends out.

#include <cstring>

#include "imaging/Redisplay.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace orvex {
namespace {

constexpr int FILE_HEADER_BYTES = 14;
constexpr int INFO_HEADER_BYTES = 40;
constexpr int PALETTE_BYTES = 256 * 4;
static_assert(FILE_HEADER_BYTES + INFO_HEADER_BYTES + PALETTE_BYTES == BITMAP_HEADER_BYTES);

// The three pictures the file can hold and how their pixels are written.
struct BitmapGeometry {
    int width;
    int height;
    int blockBytes;
    int blocks;
    constexpr int PixelBytes() const { return width * height; }
    constexpr int FileBytes() const { return BITMAP_HEADER_BYTES + PixelBytes(); }
};

// Full frame: 149558 bytes. Vyra7: 192054 bytes. The small bitmap file
// holds 17462 bytes (1078 + 16384), and its size field says so.
constexpr BitmapGeometry FULL_FRAME{IMAGE_STRIDE, IMAGE_ROWS, 18560, 8};
constexpr BitmapGeometry VYRA7_FRAME{IMAGE_STRIDE, VYRA7_ROWS, 23872, 8};
constexpr BitmapGeometry SMALL_FRAME{SMALL_FRAME_SIDE, SMALL_FRAME_SIDE, SMALL_FRAME_BYTES, 1};
static_assert(FULL_FRAME.blockBytes * FULL_FRAME.blocks == FULL_FRAME.PixelBytes());
static_assert(VYRA7_FRAME.blockBytes * VYRA7_FRAME.blocks == VYRA7_FRAME.PixelBytes());
static_assert(VYRA7_FRAME.PixelBytes() <= DISPLAY_BUFFER_BYTES);

void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

void FlipRows(const std::uint8_t* top, std::uint8_t* bottomFirst, const BitmapGeometry& g) {
    for (int r = 0; r < g.height; ++r)
        std::memcpy(bottomFirst + r * g.width, top + (g.height - 1 - r) * g.width, g.width);
}

}  // namespace

void FillBitmapHeader(std::uint8_t* header, std::int32_t width, std::int32_t height, const Palette& palette) {
    std::memset(header, 0, BITMAP_HEADER_BYTES);
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, static_cast<std::uint32_t>(BITMAP_HEADER_BYTES + width * height));
    Put32(header + 10, BITMAP_HEADER_BYTES);
    Put32(header + 14, INFO_HEADER_BYTES);
    Put32(header + 18, static_cast<std::uint32_t>(width));
    Put32(header + 22, static_cast<std::uint32_t>(height));  // positive: bottom row first
    Put16(header + 26, 1);                                   // planes
    Put16(header + 28, 8);                                   // bits per pixel
    // Compression, image size, resolutions and colour counts stay 0.
    std::uint8_t* colours = header + FILE_HEADER_BYTES + INFO_HEADER_BYTES;
    for (const PaletteEntry& e : palette) {
        *colours++ = e.blue;
        *colours++ = e.green;
        *colours++ = e.red;
        *colours++ = 0;
    }
}

BitmapResult WriteDisplayBitmap(std::uint8_t* displayImage, std::uint8_t* displayFlipImage, bool focus, bool vyra7,
                                BuiltDisplayBitmap* built) {
    const bool small = focus || display.guideFrameDisplay || display.useFocusBitmap;
    if (small) display.focusBitmapReady = 1;
    const BitmapGeometry& g = small ? SMALL_FRAME : vyra7 ? VYRA7_FRAME : FULL_FRAME;

    // The picture is built whole before the file is tried, so that the
    // window can show it from memory when the file cannot take it.
    if (display.displayStretch || focus) {
        FindDisplayMin(displayImage, focus, vyra7);
        ApplyDisplayStretch(displayImage, vyra7);
    }
    const Palette palette = BuildDisplayPalette();
    if (built) *built = {small ? FOCUS_BITMAP_FILE : DISPLAY_BITMAP_FILE, g.width, g.height, palette};
    std::uint8_t header[BITMAP_HEADER_BYTES];
    FillBitmapHeader(header, g.width, g.height, palette);
    FlipRows(displayImage, displayFlipImage, g);

    // The new picture replaces the old file only once it is complete.
    AtomicFile file(MapPath(small ? FOCUS_BITMAP_FILE : DISPLAY_BITMAP_FILE), Durability::Rebuildable);
    if (!file.IsOpen()) return BitmapResult::CreateFailed;
    if (!file.Write(header, sizeof header)) return BitmapResult::HeaderFailed;
    for (int block = 0; block < g.blocks; ++block)
        if (!file.Write(displayFlipImage + block * g.blockBytes, static_cast<std::size_t>(g.blockBytes)))
            return BitmapResult::PixelsFailed;
    if (!file.Commit()) return BitmapResult::PixelsFailed;
    return BitmapResult::Ok;
}

}  // namespace orvex

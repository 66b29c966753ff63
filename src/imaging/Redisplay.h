#pragma once
// The display pipeline: how mainImage reaches the screen. Every change of the
// image or of a view option runs Redisplay, which builds the 8-bit view,
// writes it as an 8-bit BMP file and has the main window load and show that
// file (the same file is what printing sends out).

#include <array>
#include <cstdint>
#include <string>

#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"

namespace orvex {

constexpr const char* DISPLAY_BITMAP_FILE = "c:\\orvex_k7.bmp";
constexpr const char* FOCUS_BITMAP_FILE = "c:\\orvex_k7f.bmp";

constexpr int SMALL_FRAME_SIDE = 128;
constexpr int SMALL_FRAME_BYTES = SMALL_FRAME_SIDE * SMALL_FRAME_SIDE;  // 16384
constexpr int BITMAP_HEADER_BYTES = 1078;  // 54-byte header + 1024-byte palette

// WriteDisplayBitmap results.
constexpr int BITMAP_OK = 0;
constexpr int BITMAP_CREATE_FAILED = 1;
constexpr int BITMAP_HEADER_FAILED = 2;
constexpr int BITMAP_PIXELS_FAILED = 3;

// The whole pipeline: build, caption, palette, auto-contrast background,
// write, load. Failures are reported with messages 8, 9, 10 and 32.
void Redisplay();

// mainImage -> displayImage (normal, Vyra7 or 128 x 128 small frame).
void BuildDisplayImage();

// The display-only stretch of displayImage in place.
void ApplyDisplayStretch(std::uint8_t* displayImage, bool vyra7);

// Writes the display bitmap file (the focus file when small) and returns a
// BITMAP_* result.
int WriteDisplayBitmap(std::uint8_t* displayImage, std::uint8_t* displayFlipImage, bool focus, bool vyra7);

// The 256 colours the bitmap is written with (grey, false colour and/or
// auto contrast, as the view flags say).
Palette BuildDisplayPalette();

// A display bitmap file as read back for showing: top row first.
struct DisplayBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Palette palette{};
    std::array<std::uint8_t, DISPLAY_BUFFER_BYTES> pixels{};  // width bytes a row
};

// Reads an 8-bit BMP file as written by WriteDisplayBitmap. False when the
// file is missing, short, or not such a bitmap; `out` is then unchanged.
bool ReadDisplayBitmap(const std::string& path, DisplayBitmap& out);

}  // namespace orvex

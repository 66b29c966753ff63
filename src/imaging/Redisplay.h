#pragma once
// The display pipeline: how mainImage reaches the screen. Every change of the
// image or of a view option runs Redisplay, which builds the 8-bit view,
// writes it as an 8-bit BMP file and has the main window load and show that
// file (the same file is what printing sends out).

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"

namespace orvex {

class InputFile;

constexpr const char* DISPLAY_BITMAP_FILE = "c:\\orvex_k7.bmp";
constexpr const char* FOCUS_BITMAP_FILE = "c:\\orvex_k7f.bmp";

constexpr int SMALL_FRAME_SIDE = 128;
constexpr int SMALL_FRAME_BYTES = SMALL_FRAME_SIDE * SMALL_FRAME_SIDE;  // 16384
constexpr int BITMAP_HEADER_BYTES = 1078;  // 54-byte header + 1024-byte palette

// WriteDisplayBitmap results.
enum class [[nodiscard]] BitmapResult {
    Ok = 0,
    CreateFailed = 1,
    HeaderFailed = 2,
    PixelsFailed = 3,
};

// The whole pipeline: build, caption, palette, auto-contrast background,
// write, load. Failures are reported with messages 8, 9, 10 and 32.
// Redisplay() shows the program's picture, mainImage; the other form shows
// `picture`, a frame of mainImage's form (the camera command passes the
// frame it has just finished, which is mainImage).
void Redisplay();
void Redisplay(std::span<const std::uint16_t> picture);

// Sets currentFileName and the frame caption "ORVEX_K7 - " + name.
void SetCurrentFileName(const std::string& name);

// mainImage -> displayImage (normal, Vyra7 or 128 x 128 small frame).
void BuildDisplayImage();
// The same layout from any frame of mainImage's form into any view buffer.
void BuildDisplayImageFrom(const std::uint16_t* image, std::uint8_t* view);

// The display-only stretch of displayImage in place: rebuilds
// display.displayStretchTable from the stretch power (focusStretchPower while
// the focus frame is shown) and maps every byte below 253 through it, shifted
// down by displayMin.
void ApplyDisplayStretch(std::uint8_t* displayImage, bool vyra7);

// Sets display.displayMin to the smallest non-zero byte of the view (255 when
// there is none): the first 16384 bytes for the focus frame, else 190980 in
// Vyra7 geometry and 145080 in normal geometry.
void FindDisplayMin(const std::uint8_t* displayImage, bool focus, bool vyra7);

// What WriteDisplayBitmap built: the program path of the file it wrote (or
// tried to), the picture's size and its colours. The pixels are the
// displayImage it was given, top row first.
struct BuiltDisplayBitmap {
    const char* file = nullptr;
    int width = 0;
    int height = 0;
    Palette palette{};
};

// Builds the display picture and writes it as the display bitmap file (the
// focus file when small); returns a BITMAP_* result and, when `built` is
// given, what was built (also when the file could not be written). Small means the focus flag, guideFrameDisplay or
// useFocusBitmap; writing the focus file sets display.focusBitmapReady. The
// file holds 149558 bytes (full frame), 192054 (Vyra7) or 17462 (small) and
// replaces the earlier file only when complete: after a failure the earlier
// file is left as it was.
BitmapResult WriteDisplayBitmap(std::uint8_t* displayImage, std::uint8_t* displayFlipImage, bool focus, bool vyra7,
                                BuiltDisplayBitmap* built = nullptr);

// The 1078 bytes before the pixels of an 8-bit bottom-up bitmap of
// width x height (width a multiple of 4): file and info header, then the
// colour table. The guider bitmap is written with it too.
void FillBitmapHeader(std::uint8_t* header, std::int32_t width, std::int32_t height, const Palette& palette);

// The 256 colours the bitmap is written with (grey, false colour and/or
// auto contrast, as the view flags say).
Palette BuildDisplayPalette();

// The auto contrast curve for sky level `background`: 0 up to the
// background, then a 0.3 power law rising to at most 255.
std::array<std::uint8_t, 256> AutoContrastTable(std::int32_t background);

// One palette colour for display level e (0..255): grey, or the false
// colours running from blue for black through red to grey above 240. The
// guider bitmap builds its palette from these too.
PaletteEntry GreyEntry(int e);
PaletteEntry FalseColourEntry(int e);

// A display bitmap file as read back for showing: top row first.
struct DisplayBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Palette palette{};
    std::array<std::uint8_t, DISPLAY_BUFFER_BYTES> pixels{};  // width bytes a row
};

// Reads an 8-bit BMP file as written by WriteDisplayBitmap (or any 8-bit,
// uncompressed, bottom-up bitmap up to 512 pixels wide whose picture fits
// `pixels`, such as the guider's 500 x 290). False when the file is missing,
// short, or not such a bitmap; `out` is then unchanged.
bool ReadDisplayBitmap(const std::string& path, DisplayBitmap& out);
// The same from a file open at its start (or bytes in memory).
bool ReadDisplayBitmap(InputFile& file, DisplayBitmap& out);

}  // namespace orvex

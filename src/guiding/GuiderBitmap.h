#pragma once
// The guider bitmap file: each new guide-camera frame written as an 8-bit
// bitmap of 500 x 290 (146,078 bytes) that the guide camera dialog and the
// guiding window load and draw. Pixels are the high byte of each
// guideCamera.guiderImage word, rows stored bottom-up; the palette follows
// the display flags (grey, false colour, auto contrast, display stretch).

#include <array>
#include <cstdint>

#include "imaging/DisplayState.h"

namespace orvex {

constexpr const char* GUIDER_BITMAP_FILE = "c:\\ORVEX_K7G.bmp";
constexpr std::int32_t GUIDER_BITMAP_BYTES = 146078;

enum class [[nodiscard]] GuiderBitmapResult {
    Ok = 0,
    CreateFailed = 1,
    HeaderFailed = 2,
    PixelsFailed = 3,
};

// Writes GUIDER_BITMAP_FILE from guideCamera.guiderImage. The earlier file
// is replaced only by a complete one.
GuiderBitmapResult WriteGuiderBitmap();

}  // namespace orvex

// BuildDisplayImage: the high bytes of mainImage become the 8-bit view.

#include <cstring>

#include "imaging/Redisplay.h"

namespace orvex {
namespace {

constexpr std::uint8_t HighByte(std::uint16_t pixel) { return static_cast<std::uint8_t>(pixel >> 8); }

void ClearPaddingColumns(std::uint8_t* display, int rows) {
    for (int row = 0; row < rows; ++row) {
        display[row * IMAGE_STRIDE + IMAGE_COLUMNS] = 0;
        display[row * IMAGE_STRIDE + IMAGE_COLUMNS + 1] = 0;
    }
}

// Resamples the 290 rows to 373 by linear interpolation between two source
// rows. The scale and the row position are 32-bit floats: computing them in
// double moves the rounding of about a thousand bytes.
void BuildVyra7(const std::uint16_t* image, std::uint8_t* display) {
    const float scale = 1.2862069f;  // 373 / 290 as a 32-bit float
    for (int i = 0; i < VYRA7_ROWS; ++i) {
        const float s = static_cast<float>(i) / scale;
        const int h = static_cast<int>(s);
        const float f = s - static_cast<float>(h);
        // The last output row has no row below its source row.
        const int upper = i == VYRA7_ROWS - 1 ? h : h + 1;
        const std::uint16_t* lowerRow = image + h * IMAGE_STRIDE;
        const std::uint16_t* upperRow = image + upper * IMAGE_STRIDE;
        std::uint8_t* out = display + i * IMAGE_STRIDE;
        for (int j = 0; j < IMAGE_COLUMNS; ++j) {
            const int a = HighByte(lowerRow[j]);
            const int b = HighByte(upperRow[j]);
            const float v = static_cast<float>(a) + static_cast<float>(b - a) * f;
            // v is never negative, so trunc(v) >= 256 exactly when v >= 256.
            const int truncated = static_cast<int>(v);
            out[j] = static_cast<std::uint8_t>(truncated > 255 ? 255 : truncated);
        }
    }
    ClearPaddingColumns(display, VYRA7_ROWS);
}

}  // namespace

void BuildDisplayImage() {
    const std::uint16_t* image = images.mainImage.data();
    std::uint8_t* display8 = images.displayImage.data();

    if (display.focusFrameDisplay || display.guideFrameDisplay) {
        // mainImage holds a 128 x 128 frame, stride 128.
        for (int i = 0; i < SMALL_FRAME_BYTES; ++i) display8[i] = HighByte(image[i]);
        return;
    }
    if (display.vyra7Geometry) {
        BuildVyra7(image, display8);
        return;
    }
    for (int i = 0; i < IMAGE_WORDS; ++i) display8[i] = HighByte(image[i]);
    ClearPaddingColumns(display8, IMAGE_ROWS);
}

}  // namespace orvex

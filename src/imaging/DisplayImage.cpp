// BuildDisplayImage: the high bytes of mainImage become the 8-bit view.

#include <cstring>

#include "imaging/Redisplay.h"
#include "imaging/RowResample.h"

namespace orvex {
namespace {

constexpr std::uint8_t HighByte(std::uint16_t pixel) { return static_cast<std::uint8_t>(pixel >> 8); }

void ClearPaddingColumns(std::uint8_t* display, int rows) {
    for (int row = 0; row < rows; ++row) {
        display[row * IMAGE_STRIDE + IMAGE_COLUMNS] = 0;
        display[row * IMAGE_STRIDE + IMAGE_COLUMNS + 1] = 0;
    }
}

// The Vyra7 geometry: 290 rows stretched to 373 with the 32-bit float
// scale 373 / 290.
void BuildVyra7(const std::uint16_t* image, std::uint8_t* display) {
    ResampleRows(image, display, VYRA7_ROWS, IMAGE_STRIDE, IMAGE_COLUMNS, 1.2862069f);
    ClearPaddingColumns(display, VYRA7_ROWS);
}

}  // namespace

void BuildDisplayImage() { BuildDisplayImageFrom(images.mainImage.data(), images.displayImage.data()); }

void BuildDisplayImageFrom(const std::uint16_t* image, std::uint8_t* display8) {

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

/*
 * Fills a taller 8-bit view from a 16-bit frame by blending, for each output row, the high bytes
 * of two neighbouring source rows with 32-bit float arithmetic.
 */
#include "imaging/RowResample.h"

#include "imaging/ImageStore.h"

namespace orvex {

void ResampleRows(const std::uint16_t* image, std::uint8_t* out, int outRows, int outStride, int columns,
                  float scale) {
    for (int i = 0; i < outRows; ++i) {
        const float s = static_cast<float>(i) / scale;
        const int h = static_cast<int>(s);
        const float f = s - static_cast<float>(h);
        // The last output row takes row h alone; e.g. 3 rows at scale 1.5: row 2 has s = 1.33 and
        // h = 1, so it gives row 1's byte unblended.
        const int upper = i == outRows - 1 ? h : h + 1;
        const std::uint16_t* lowerRow = image + h * IMAGE_STRIDE;
        const std::uint16_t* upperRow = image + upper * IMAGE_STRIDE;
        std::uint8_t* row = out + i * outStride;
        for (int j = 0; j < columns; ++j) {
            const int a = lowerRow[j] >> 8;
            const int b = upperRow[j] >> 8;
            const float v = static_cast<float>(a) + static_cast<float>(b - a) * f;
            // v is never negative, so trunc(v) > 255 exactly when v >= 256.
            const int truncated = static_cast<int>(v);
            row[j] = static_cast<std::uint8_t>(truncated > 255 ? 255 : truncated);
        }
    }
}

}  // namespace orvex

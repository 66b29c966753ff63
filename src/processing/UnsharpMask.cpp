#include "processing/UnsharpMask.h"

#include <array>

#include "imaging/ImageStore.h"

namespace orvex {

// The box sum slides one column at a time along a row. Instead of adding
// and removing 2r + 1 pixels per step, it keeps the sum of every column of
// the box's rows, which itself slides one row down per output row. The sums
// are exact integers, so the means are those of the plain box sum.
void UnsharpMaskRows(const std::uint16_t* source, std::uint16_t* target, int radius, int power, int startRow,
                     FilterProgress progress) {
    const int side = 2 * radius + 1;
    const std::int32_t boxPixels = side * side;
    const int firstRow = startRow + radius;
    const int lastRow = IMAGE_ROWS - 1 - radius;
    const int lastColumn = IMAGE_STRIDE - 2 - radius;  // column 511 - r is left alone
    if (firstRow > lastRow) return;

    std::array<std::int32_t, IMAGE_STRIDE> columnSums{};
    for (int row = firstRow - radius; row <= firstRow + radius; ++row) {
        const std::uint16_t* line = source + row * IMAGE_STRIDE;
        for (int x = 0; x < IMAGE_STRIDE; ++x) columnSums[x] += line[x];
    }

    int position = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        if (progress != nullptr) progress(position);
        ++position;
        if (y > firstRow) {
            const std::uint16_t* leaving = source + (y - radius - 1) * IMAGE_STRIDE;
            const std::uint16_t* entering = source + (y + radius) * IMAGE_STRIDE;
            for (int x = 0; x < IMAGE_STRIDE; ++x) columnSums[x] += entering[x] - leaving[x];
        }
        std::int32_t sum = 0;
        for (int x = 0; x < side; ++x) sum += columnSums[x];

        const std::uint16_t* in = source + y * IMAGE_STRIDE;
        std::uint16_t* out = target + y * IMAGE_STRIDE;
        for (int x = radius; x <= lastColumn; ++x) {
            const std::int32_t pixel = in[x];
            const std::int32_t mean = sum / boxPixels;  // exact: the sum is below 2^24
            out[x] = ClampFilterValue(pixel + (pixel - mean) * power);
            sum += columnSums[x + radius + 1] - columnSums[x - radius];
        }
    }
}

}  // namespace orvex

#include "processing/UnsharpMask.h"

#include <array>

#include "imaging/ImageStore.h"
#include "processing/VectorClones.h"

namespace orvex {

namespace {

using ColumnSums = std::array<std::uint32_t, IMAGE_STRIDE>;

// One output row from the column sums of its box rows. With the radius a
// constant the box sum of a column is a fixed run of adds and the mean a
// multiply and shift, so the whole row vectorises; the sums are exact
// integers (below 2^24), so the means are those of a plain box sum.
template <int Radius>
[[gnu::always_inline]] inline void SharpenRow(const ColumnSums& columnSums, const std::uint16_t* in,
                                              std::uint16_t* out, int power) {
    constexpr std::uint32_t boxPixels = (2 * Radius + 1) * (2 * Radius + 1);
    constexpr int lastColumn = IMAGE_STRIDE - 2 - Radius;  // column 511 - r is left alone
    for (int x = Radius; x <= lastColumn; ++x) {
        std::uint32_t sum = 0;
        for (int dx = -Radius; dx <= Radius; ++dx) sum += columnSums[x + dx];
        const auto mean = static_cast<std::int32_t>(sum / boxPixels);
        const std::int32_t pixel = in[x];
        out[x] = ClampFilterValue(pixel + (pixel - mean) * power);
    }
}

ORVEX_VECTOR_CLONES void SlideColumnSums(ColumnSums& columnSums, const std::uint16_t* leaving,
                                         const std::uint16_t* entering) {
    for (int x = 0; x < IMAGE_STRIDE; ++x) columnSums[x] += static_cast<std::uint32_t>(entering[x]) - leaving[x];
}

ORVEX_VECTOR_CLONES void SharpenRowOfRadius(int radius, const ColumnSums& columnSums, const std::uint16_t* in,
                                            std::uint16_t* out, int power) {
    switch (radius) {
    case 1: SharpenRow<1>(columnSums, in, out, power); break;
    case 2: SharpenRow<2>(columnSums, in, out, power); break;
    case 3: SharpenRow<3>(columnSums, in, out, power); break;
    case 4: SharpenRow<4>(columnSums, in, out, power); break;
    case 5: SharpenRow<5>(columnSums, in, out, power); break;
    case 6: SharpenRow<6>(columnSums, in, out, power); break;
    default: SharpenRow<7>(columnSums, in, out, power); break;
    }
}

}  // namespace

// The box's column sums slide one row down per output row: one add and one
// subtract per column instead of 2r + 1 pixels.
void UnsharpMaskRows(const std::uint16_t* source, std::uint16_t* target, int radius, int power, int startRow,
                     FilterProgress progress) {
    const int firstRow = startRow + radius;
    const int lastRow = IMAGE_ROWS - 1 - radius;
    if (firstRow > lastRow) return;

    ColumnSums columnSums{};
    for (int row = firstRow - radius; row <= firstRow + radius; ++row) {
        const std::uint16_t* line = source + row * IMAGE_STRIDE;
        for (int x = 0; x < IMAGE_STRIDE; ++x) columnSums[x] += line[x];
    }

    int position = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        if (progress != nullptr) progress(position);
        ++position;
        if (y > firstRow)
            SlideColumnSums(columnSums, source + (y - radius - 1) * IMAGE_STRIDE, source + (y + radius) * IMAGE_STRIDE);
        SharpenRowOfRadius(radius, columnSums, source + y * IMAGE_STRIDE, target + y * IMAGE_STRIDE, power);
    }
}

}  // namespace orvex

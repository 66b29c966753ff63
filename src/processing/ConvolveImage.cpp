#include "processing/ConvolveImage.h"

#include <algorithm>
#include <array>

#include "imaging/ImageStore.h"
#include "processing/FilterFrame.h"

namespace orvex {

namespace {

template <int Divisor>
void DivideRow(const std::int32_t* sums, std::uint16_t* out, int width) {
    for (int i = 0; i < width; ++i) out[i] = ClampFilterValue(sums[i] / Divisor);
}

// A row is built weight by weight: each non-zero weight adds its shifted
// source row into a row of 32-bit sums. The integer sums are the same as
// pixel by pixel, and the long inner loops vectorise.
void ConvolveRowsOf(const std::uint16_t* source, std::uint16_t* target, int radius, const std::int32_t* weights,
                    int divisor, int startRow, FilterProgress progress) {
    const int side = 2 * radius + 1;
    const int width = IMAGE_STRIDE - 2 * radius;  // columns r .. 511 - r
    std::array<std::int32_t, IMAGE_STRIDE> sums;
    for (int y = startRow + radius; y <= IMAGE_ROWS - 1 - radius; ++y) {
        if (progress != nullptr) progress(y);
        std::fill_n(sums.begin(), width, 0);
        for (int row = 0; row < side; ++row) {
            const std::uint16_t* line = source + (y - radius + row) * IMAGE_STRIDE;
            for (int column = 0; column < side; ++column) {
                const std::int32_t weight = weights[row * side + column];
                if (weight == 0) continue;
                const std::uint16_t* from = line + column;  // window column for output column x is x - r + column
                for (int i = 0; i < width; ++i) sums[i] += weight * from[i];
            }
        }
        std::uint16_t* out = target + y * IMAGE_STRIDE + radius;
        // The divisors in use as constants, so the division becomes a multiply.
        switch (divisor) {
        case 1: DivideRow<1>(sums.data(), out, width); break;
        case 16: DivideRow<16>(sums.data(), out, width); break;
        case 80: DivideRow<80>(sums.data(), out, width); break;
        default:
            for (int i = 0; i < width; ++i) out[i] = ClampFilterValue(sums[i] / divisor);
        }
    }
}

}  // namespace

void ConvolveRows(const std::uint16_t* source, std::uint16_t* target, int radius, int kernel, int divisor,
                  int startRow, FilterProgress progress) {
    const std::int32_t* weights = filterKernels[kernel].data();
    ConvolveRowsOf(source, target, radius, weights, divisor, startRow, progress);
}

void ConvolveImage(int radius, int kernel, int divisor) {
    RunFilterFrame(FILTER_PROGRESS_CAPTION, [=](const std::uint16_t* source, std::uint16_t* target, int startRow) {
        ConvolveRows(source, target, radius, kernel, divisor, startRow, SetProgressPosition);
    });
}

}  // namespace orvex

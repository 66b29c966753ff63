#include "processing/GradientFilter.h"

#include <algorithm>
#include <array>

#include "imaging/ProcessingHistory.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"
#include "processing/FilterKernels.h"

namespace orvex {

namespace {

constexpr int TOP_PATCH_ROW = 10;
constexpr int BOTTOM_PATCH_ROW = 240;
constexpr int LEFT_PATCH_COLUMN = 20;
constexpr int RIGHT_PATCH_COLUMN = 460;
constexpr std::int64_t TILT_DIVISOR = static_cast<std::int64_t>(IMAGE_ROWS) * IMAGE_STRIDE;  // 148480

}  // namespace

int PatchMode(const std::uint16_t* image, int left, int top, int firstBin) {
    std::array<std::uint16_t, GRADIENT_BINS> counts{};  // at most 1600 a bin
    for (int y = top; y < top + GRADIENT_PATCH_SIDE; ++y) {
        const std::uint16_t* line = image + y * IMAGE_STRIDE + left;
        for (int x = 0; x < GRADIENT_PATCH_SIDE; ++x) ++counts[line[x] / 16];
    }
    int mode = firstBin;
    for (int bin = firstBin + 1; bin < GRADIENT_BINS; ++bin) {
        if (counts[bin] > counts[mode]) mode = bin;
    }
    return counts[mode] == 0 ? 1 : mode;
}

// The tilt at (x, y) is v = N / 148480 with
// N = (290 - y)(512 - x) d1 + (290 - y) x d2 + (512 - x) y d3 + y x d4.
// Every term is a whole number far below 2^53, so N is exact in 64-bit
// integers as it would be in double precision, and the comparison
// pixel > v and trunc(v) follow from N without rounding. N grows by a fixed
// step along a row.
void RemoveGradient(std::uint16_t* image) {
    const std::int64_t c1 = PatchMode(image, LEFT_PATCH_COLUMN, TOP_PATCH_ROW, 0);
    const std::int64_t c2 = PatchMode(image, RIGHT_PATCH_COLUMN, TOP_PATCH_ROW, 0);
    const std::int64_t c3 = PatchMode(image, LEFT_PATCH_COLUMN, BOTTOM_PATCH_ROW, 1);
    const std::int64_t c4 = PatchMode(image, RIGHT_PATCH_COLUMN, BOTTOM_PATCH_ROW, 1);
    const std::int64_t m = std::min({c1, c2, c3, c4});
    const std::int64_t d1 = (c1 - m) * 16;
    const std::int64_t d2 = (c2 - m) * 16;
    const std::int64_t d3 = (c3 - m) * 16;
    const std::int64_t d4 = (c4 - m) * 16;

    for (int y = FilterStartRow(image); y < IMAGE_ROWS; ++y) {
        const std::int64_t above = IMAGE_ROWS - y;
        std::int64_t numerator = above * IMAGE_STRIDE * d1 + static_cast<std::int64_t>(IMAGE_STRIDE) * y * d3;
        const std::int64_t step = above * (d2 - d1) + y * (d4 - d3);
        std::uint16_t* line = image + y * IMAGE_STRIDE;
        for (int x = 0; x < IMAGE_STRIDE; ++x) {
            const std::int64_t pixel = line[x];
            line[x] = pixel * TILT_DIVISOR > numerator ? static_cast<std::uint16_t>(pixel - numerator / TILT_DIVISOR)
                                                       : 0;
            numerator += step;
        }
    }
}

void CmdGradientFilter() {
    WaitCursor waitCursor;
    SaveUndo();
    RemoveGradient(images.mainImage.data());
    AppendHistory("Gradient Filter");
    Redisplay();
}

}  // namespace orvex

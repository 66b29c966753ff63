/*
 * Holds the steps the star locators share, all on one static work area. StarBoxInside checks the
 * box in 64-bit arithmetic, CopyStarBox copies the box into work.values while building the
 * histogram, peak and lowest-tied mode, and the locator then rewrites those values in place
 * through StarBoxValues before WeightedCentroid reads them. WithTenths and Rounded turn the
 * box-relative centroid into frame coordinates. Calls must keep that order and must not overlap,
 * since each one overwrites the same area.
 */
#include "guiding/StarBox.h"

#include <algorithm>
#include <array>

namespace orvex {
namespace {

// The locators' work area: static so that locating a star never allocates.
struct StarWorkArea {
    // 4096 bins of 16 grey levels cover every 16-bit pixel: 65535 / 16 is 4095, the last bin.
    std::array<std::uint32_t, STAR_HISTOGRAM_BINS> histogram;
    // Sized for the largest side allowed, so no box that passes StarBoxInside can overrun it.
    std::array<std::uint32_t, MAX_STAR_BOX_SIDE * MAX_STAR_BOX_SIDE> values;
};
StarWorkArea work;

}  // namespace

bool StarBoxInside(std::int32_t x, std::int32_t y, std::int32_t r, int width, int height) {
    // Widened to 64 bits so that x + r + 1 cannot overflow even near the int32 limits.
    const std::int64_t cx = x, cy = y, half = r;
    return half >= 0 && cx - half >= 0 && cy - half >= 0 && cx + half + 1 <= width && cy + half + 1 <= height;
}

StarBox CopyStarBox(const std::uint16_t* frame, int width, std::int32_t x, std::int32_t y, std::int32_t r) {
    StarBox box;
    box.side = 2 * r + 1;
    // Only the histogram needs clearing; the copy overwrites the side * side values that are read
    // afterward.
    work.histogram.fill(0);
    std::uint32_t modeCount = 0;
    std::uint32_t* out = work.values.data();
    for (int row = y - r; row <= y + r; ++row) {
        const std::uint16_t* pixel = frame + static_cast<std::ptrdiff_t>(row) * width + (x - r);
        for (int c = 0; c < box.side; ++c) {
            const std::uint32_t v = pixel[c];
            const std::int32_t bin = static_cast<std::int32_t>(v / STAR_BIN_WIDTH);
            const std::uint32_t count = ++work.histogram[bin];
            // The mode as it grows: the first bin to reach a new highest
            // count, or a lower bin reaching the same count.
            if (count > modeCount || (count == modeCount && bin < box.modeBin)) {
                modeCount = count;
                box.modeBin = bin;
            }
            box.peak = std::max(box.peak, v);
            *out++ = v;
        }
    }
    return box;
}

std::uint32_t* StarBoxValues() { return work.values.data(); }

std::int32_t BoxBackground(std::int32_t modeBin, float factor) {
    const float product = static_cast<float>(modeBin) * factor;
    return static_cast<std::int32_t>(product);
}

BoxCentroid WeightedCentroid(int side) {
    const std::uint32_t* values = work.values.data();
    const int count = side * side;
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += values[i];
    // An integer mean that truncates: values summing to 10 over 4 pixels give 2.
    const std::int64_t mean = static_cast<std::int64_t>(sum / static_cast<std::uint64_t>(count));

    std::int64_t weightSum = 1, xSum = 1, ySum = 1;
    for (int j = 0; j < side; ++j) {
        const std::uint32_t* row = values + j * side;
        for (int c = 0; c < side; ++c) {
            // Only pixels above the mean weigh in, by how far they stand above it.
            const std::int64_t w = static_cast<std::int64_t>(row[c]) - mean;
            if (w > 0) {
                weightSum += w;
                xSum += w * c;
                ySum += w * j;
            }
        }
    }
    return {static_cast<double>(xSum) / static_cast<double>(weightSum),
            static_cast<double>(ySum) / static_cast<double>(weightSum)};
}

LocatedStar WithTenths(std::int32_t boxLeft, std::int32_t boxTop, BoxCentroid centroid) {
    // The casts truncate; box centroids are never negative, so a centroid of 3.47 gives whole
    // pixel 3 and tenths 34 - 30 = 4.
    const auto wholeX = static_cast<std::int32_t>(centroid.cx);
    const auto wholeY = static_cast<std::int32_t>(centroid.cy);
    return {boxLeft + wholeX, boxTop + wholeY, static_cast<std::int32_t>(centroid.cx * 10) - 10 * wholeX,
            static_cast<std::int32_t>(centroid.cy * 10) - 10 * wholeY};
}

LocatedStar Rounded(std::int32_t boxLeft, std::int32_t boxTop, BoxCentroid centroid) {
    // Adding 0.5 before truncating rounds halves up: 3.5 gives 4, 3.49 gives 3.
    return {boxLeft + static_cast<std::int32_t>(centroid.cx + 0.5), boxTop + static_cast<std::int32_t>(centroid.cy + 0.5),
            0, 0};
}

}  // namespace orvex

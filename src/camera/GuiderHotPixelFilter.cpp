// The guide camera's hot-pixel filter (declared in GuiderExposure.h).
//
// Per pixel: the nine values of its 3 x 3 neighbourhood; their maximum, their
// minimum (taken as at most 65000, so a saturated patch keeps a margin) and
// their median (the fifth largest); the limit is 0.6 of maximum - minimum,
// truncated. A pixel further from the median than the limit becomes the
// median. The median comes from a fixed compare-exchange network so that a
// whole row runs without branches.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "camera/GuiderExposure.h"
#include "imaging/ImageStore.h"

namespace orvex {

namespace {

constexpr int NEIGHBOURHOOD_MINIMUM_CAP = 65000;
constexpr int LAST_ROW = IMAGE_ROWS - 1;
constexpr int LAST_COLUMN = GUIDER_STRIDE - 1;

inline void Order(int& low, int& high) {
    const int smaller = std::min(low, high);
    high = std::max(low, high);
    low = smaller;
}

// The median of nine values (19 compare-exchanges; p is scrambled).
inline int MedianOfNine(int p[9]) {
    Order(p[1], p[2]), Order(p[4], p[5]), Order(p[7], p[8]);
    Order(p[0], p[1]), Order(p[3], p[4]), Order(p[6], p[7]);
    Order(p[1], p[2]), Order(p[4], p[5]), Order(p[7], p[8]);
    Order(p[0], p[3]), Order(p[5], p[8]), Order(p[4], p[7]);
    Order(p[3], p[6]), Order(p[1], p[4]), Order(p[2], p[5]);
    Order(p[4], p[7]), Order(p[4], p[2]), Order(p[6], p[4]);
    Order(p[4], p[2]);
    return p[4];
}

// Filters columns 1..498 of the row `middle` (with the rows above and
// below) into `out`.
void FilterRow(const std::uint16_t* above, const std::uint16_t* middle, const std::uint16_t* below,
               std::uint16_t* out) {
    for (int x = 1; x < LAST_COLUMN; ++x) {
        int p[9] = {above[x - 1],  above[x],  above[x + 1],  //
                    middle[x - 1], middle[x], middle[x + 1],  //
                    below[x - 1],  below[x],  below[x + 1]};
        const int centre = p[4];
        int maximum = p[0], smallest = p[0];
        for (int i = 1; i < 9; ++i) maximum = std::max(maximum, p[i]), smallest = std::min(smallest, p[i]);
        const int minimum = std::min(NEIGHBOURHOOD_MINIMUM_CAP, smallest);
        const int limit = (maximum - minimum) * 6 / 10;  // 0.6 of the range, truncated
        const int median = MedianOfNine(p);
        out[x] = static_cast<std::uint16_t>(std::abs(median - centre) > limit ? median : centre);
    }
}

}  // namespace

void FilterGuiderHotPixels(std::uint16_t* frame, std::uint16_t* scratch) {
    // The edges are not filtered: they go through the scratch frame as
    // they are.
    std::memcpy(scratch, frame, sizeof(std::uint16_t) * GUIDER_STRIDE);
    std::memcpy(scratch + LAST_ROW * GUIDER_STRIDE, frame + LAST_ROW * GUIDER_STRIDE,
                sizeof(std::uint16_t) * GUIDER_STRIDE);
    for (int y = 1; y < LAST_ROW; ++y) {
        const std::uint16_t* row = frame + y * GUIDER_STRIDE;
        std::uint16_t* out = scratch + y * GUIDER_STRIDE;
        out[0] = row[0];
        out[LAST_COLUMN] = row[LAST_COLUMN];
        FilterRow(row - GUIDER_STRIDE, row, row + GUIDER_STRIDE, out);
    }
    std::memcpy(frame, scratch, sizeof(std::uint16_t) * GUIDER_WORDS);
}

}  // namespace orvex

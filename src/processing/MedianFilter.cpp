#include "processing/MedianFilter.h"

#include <algorithm>

#include "imaging/ImageStore.h"
#include "processing/MedianNetwork.h"
#include "processing/VectorClones.h"

namespace orvex {

namespace {

// LANES pixels from any address, straight into a register.
using UnalignedLanes = std::uint16_t __attribute__((vector_size(sizeof(Lanes)), aligned(2), may_alias));

[[gnu::always_inline]] inline void Load(Lanes& lanes, const std::uint16_t* from) {
    lanes = *reinterpret_cast<const UnalignedLanes*>(from);
}

// Three values in order, a <= b <= c; the compiler drops the halves of the
// comparators whose results are not used.
[[gnu::always_inline]] inline void Sort3(Lanes& a, Lanes& b, Lanes& c) {
    CompareSwap(a, b);
    CompareSwap(b, c);
    CompareSwap(a, b);
}

// Stores at `out` each pixel, or the median where the pixel lies further
// from it than MedianThreshold of its window's range, all in 16-bit lanes.
[[gnu::always_inline]] inline void StoreKeptOrMedian(const Lanes& pixel, const Lanes& minimum, const Lanes& median,
                                                     const Lanes& maximum, std::uint16_t tenths, std::uint16_t* out) {
    const Lanes start = Lanes{} + MEDIAN_MIN_START;
    const Lanes range = maximum - (minimum < start ? minimum : start);
    const Lanes threshold = range / 10 * tenths + range % 10 * tenths / 10;  // MedianThreshold
    const Lanes deviation = (median < pixel ? pixel : median) - (median < pixel ? median : pixel);
    *reinterpret_cast<UnalignedLanes*>(out) = threshold < deviation ? median : pixel;
}

// The 3 x 3 filter of one row. Each column of the three rows is sorted once
// (low, middle, high); the median of a window is then the middle of
// {largest low, middle of the middles, smallest high} of its three columns,
// its minimum the smallest low and its maximum the largest high: the values
// a full sort of the nine gives.
// The median, minimum and maximum of the windows of three sorted columns,
// into middles[1], lows[0] and highs[2].
[[gnu::always_inline]] inline void SortWindowOfNine(Lanes (&lows)[3], Lanes (&middles)[3], Lanes (&highs)[3]) {
    Sort3(lows[0], lows[1], lows[2]);
    Sort3(middles[0], middles[1], middles[2]);
    Sort3(highs[0], highs[1], highs[2]);
    Sort3(lows[2], middles[1], highs[0]);
}

// Rows y and y + 1 at once: their columns share rows y and y + 1, which are
// sorted once and then merged with row y - 1 for the upper window and with
// row y + 2 for the lower one.
ORVEX_VECTOR_CLONES void MedianRowsOfNine(const std::uint16_t* source, std::uint16_t* target, int y, int rows,
                                          int tenths) {
    const std::uint16_t* here = source + y * IMAGE_STRIDE;
    // Columns 1 .. 510; the last group is moved left to end at column 510
    // and repeats a few columns with the same results.
    for (int x = 1; x <= IMAGE_STRIDE - 2; x += LANES) {
        const int x0 = std::min(x, IMAGE_STRIDE - 1 - LANES);
        Lanes lows[2][3], middles[2][3], highs[2][3];
        for (int d = 0; d < 3; ++d) {
            const std::uint16_t* at = here + x0 - 1 + d;
            Lanes above, low, high, below;
            Load(above, at - IMAGE_STRIDE);
            Load(low, at);
            Load(high, at + IMAGE_STRIDE);
            CompareSwap(low, high);
            lows[0][d] = above < low ? above : low;
            highs[0][d] = above < high ? high : above;
            const Lanes aboveOrHigh = above < high ? above : high;
            middles[0][d] = aboveOrHigh < low ? low : aboveOrHigh;
            if (rows == 2) {
                Load(below, at + 2 * IMAGE_STRIDE);
                lows[1][d] = below < low ? below : low;
                highs[1][d] = below < high ? high : below;
                const Lanes belowOrHigh = below < high ? below : high;
                middles[1][d] = belowOrHigh < low ? low : belowOrHigh;
            }
        }
        for (int r = 0; r < rows; ++r) {
            SortWindowOfNine(lows[r], middles[r], highs[r]);
            Lanes pixel;
            Load(pixel, here + r * IMAGE_STRIDE + x0);
            StoreKeptOrMedian(pixel, lows[r][0], middles[r][1], highs[r][2], static_cast<std::uint16_t>(tenths),
                              target + (y + r) * IMAGE_STRIDE + x0);
        }
    }
}

// One row of the 5 x 5 or 7 x 7 filter, LANES columns at a time: value k of
// every window goes into register k and the network sorts the registers.
// The last group is moved left to end at the last computed column.
template <int Radius>
[[gnu::always_inline]] inline void MedianRowByNetwork(const std::uint16_t* source, std::uint16_t* target, int y,
                                                      int tenths) {
    constexpr int side = 2 * Radius + 1;
    constexpr int count = side * side;
    constexpr int lastColumn = IMAGE_STRIDE - 1 - Radius;
    for (int x = Radius; x <= lastColumn; x += LANES) {
        const int x0 = std::min(x, lastColumn - LANES + 1);
        Lanes values[count];
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx)
                Load(values[dy * side + dx], source + (y + dy - Radius) * IMAGE_STRIDE + x0 + dx - Radius);
        SortMinMedianMax(values);
        Lanes pixel;
        Load(pixel, source + y * IMAGE_STRIDE + x0);
        StoreKeptOrMedian(pixel, values[0], values[count / 2], values[count - 1], static_cast<std::uint16_t>(tenths),
                          target + y * IMAGE_STRIDE + x0);
    }
}

ORVEX_VECTOR_CLONES void MedianRowOf25(const std::uint16_t* source, std::uint16_t* target, int y, int tenths) {
    MedianRowByNetwork<2>(source, target, y, tenths);
}

ORVEX_VECTOR_CLONES void MedianRowOf49(const std::uint16_t* source, std::uint16_t* target, int y, int tenths) {
    MedianRowByNetwork<3>(source, target, y, tenths);
}

}  // namespace

float MedianPower(int tenths) { return static_cast<float>(tenths * 0.1); }

void MedianFilterRows(const std::uint16_t* source, std::uint16_t* target, int radius, int powerTenths, int startRow,
                      FilterProgress progress) {
    const int firstRow = startRow + radius;
    const int lastRow = IMAGE_ROWS - 1 - radius;

    int position = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        if (progress != nullptr) progress(position);
        ++position;
        if (radius == 1) {
            const int rows = y < lastRow ? 2 : 1;
            if (rows == 2) {
                if (progress != nullptr) progress(position);
                ++position;
            }
            MedianRowsOfNine(source, target, y, rows, powerTenths);
            y += rows - 1;
        } else if (radius == 2) {
            MedianRowOf25(source, target, y, powerTenths);
        } else {
            MedianRowOf49(source, target, y, powerTenths);
        }
    }
}

}  // namespace orvex

#include "processing/MedianFilter.h"

#include <algorithm>

#include "imaging/ImageStore.h"
#include "processing/MedianNetwork.h"
#include "processing/VectorClones.h"

namespace orvex {

namespace {

// LANES pixels from any address, straight into a register.
typedef Lanes UnalignedLanes __attribute__((aligned(2), may_alias));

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
    const Lanes threshold = range / 10 * tenths + range % 10 * tenths / 10;  // as MedianThreshold
    const Lanes deviation = (median < pixel ? pixel : median) - (median < pixel ? median : pixel);
    *reinterpret_cast<UnalignedLanes*>(out) = threshold < deviation ? median : pixel;
}

// The 3 x 3 filter. Each column of a window's three rows is sorted once
// (low, middle, high) and shared by the three windows over it; the median
// of a window is then the middle of {largest low, middle of the middles,
// smallest high} of its three columns, its minimum the smallest low and its
// maximum the largest high: the values a full sort of the nine gives.
struct SortedColumns {
    alignas(32) std::uint16_t low[IMAGE_STRIDE];
    alignas(32) std::uint16_t middle[IMAGE_STRIDE];
    alignas(32) std::uint16_t high[IMAGE_STRIDE];
};

[[gnu::always_inline]] inline void StoreColumn(SortedColumns& columns, int x, const Lanes& low, const Lanes& middle,
                                               const Lanes& high) {
    *reinterpret_cast<UnalignedLanes*>(&columns.low[x]) = low;
    *reinterpret_cast<UnalignedLanes*>(&columns.middle[x]) = middle;
    *reinterpret_cast<UnalignedLanes*>(&columns.high[x]) = high;
}

// The sorted columns of rows y - 1 .. y + 1 and, for Rows == 2, of rows
// y .. y + 2: the two rows both share are sorted once and then merged with
// the row above and the row below.
template <int Rows>
[[gnu::always_inline]] inline void SortColumns(const std::uint16_t* here, SortedColumns (&columns)[Rows]) {
    for (int x = 0; x < IMAGE_STRIDE; x += LANES) {
        Lanes above, low, high;
        Load(above, here - IMAGE_STRIDE + x);
        Load(low, here + x);
        Load(high, here + IMAGE_STRIDE + x);
        CompareSwap(low, high);
        const Lanes aboveOrHigh = above < high ? above : high;
        StoreColumn(columns[0], x, above < low ? above : low, aboveOrHigh < low ? low : aboveOrHigh,
                    above < high ? high : above);
        if constexpr (Rows == 2) {
            Lanes below;
            Load(below, here + 2 * IMAGE_STRIDE + x);
            const Lanes belowOrHigh = below < high ? below : high;
            StoreColumn(columns[1], x, below < low ? below : low, belowOrHigh < low ? low : belowOrHigh,
                        below < high ? high : below);
        }
    }
}

// Columns 1 .. 510 of one row from its sorted columns; the last group is
// moved left to end at column 510 and repeats a few columns with the same
// results.
[[gnu::always_inline]] inline void FilterRowOfNine(const SortedColumns& columns, const std::uint16_t* in,
                                                   std::uint16_t* out, int tenths) {
    for (int x = 1; x <= IMAGE_STRIDE - 2; x += LANES) {
        const int x0 = std::min(x, IMAGE_STRIDE - 1 - LANES);
        Lanes low0, low1, low2, middle0, middle1, middle2, high0, high1, high2, pixel;
        Load(low0, &columns.low[x0 - 1]);
        Load(low1, &columns.low[x0]);
        Load(low2, &columns.low[x0 + 1]);
        Load(middle0, &columns.middle[x0 - 1]);
        Load(middle1, &columns.middle[x0]);
        Load(middle2, &columns.middle[x0 + 1]);
        Load(high0, &columns.high[x0 - 1]);
        Load(high1, &columns.high[x0]);
        Load(high2, &columns.high[x0 + 1]);
        Load(pixel, in + x0);
        Sort3(low0, low1, low2);
        Sort3(middle0, middle1, middle2);
        Sort3(high0, high1, high2);
        Sort3(low2, middle1, high0);
        StoreKeptOrMedian(pixel, low0, middle1, high2, static_cast<std::uint16_t>(tenths), out + x0);
    }
}

template <int Rows>
[[gnu::always_inline]] inline void MedianRowsOfNine(const std::uint16_t* source, std::uint16_t* target, int y,
                                                    int tenths) {
    SortedColumns columns[Rows];
    SortColumns<Rows>(source + y * IMAGE_STRIDE, columns);
    for (int r = 0; r < Rows; ++r)
        FilterRowOfNine(columns[r], source + (y + r) * IMAGE_STRIDE, target + (y + r) * IMAGE_STRIDE, tenths);
}

ORVEX_VECTOR_CLONES void MedianRowPairOfNine(const std::uint16_t* source, std::uint16_t* target, int y, int tenths) {
    MedianRowsOfNine<2>(source, target, y, tenths);
}

ORVEX_VECTOR_CLONES void MedianRowOfNine(const std::uint16_t* source, std::uint16_t* target, int y, int tenths) {
    MedianRowsOfNine<1>(source, target, y, tenths);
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
            if (y == lastRow) {
                MedianRowOfNine(source, target, y, powerTenths);
                break;
            }
            if (progress != nullptr) progress(position);  // rows y and y + 1 in one pass
            ++position;
            MedianRowPairOfNine(source, target, y, powerTenths);
            ++y;
        } else if (radius == 2) {
            MedianRowOf25(source, target, y, powerTenths);
        } else {
            MedianRowOf49(source, target, y, powerTenths);
        }
    }
}

}  // namespace orvex

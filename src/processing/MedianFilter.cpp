#include "processing/MedianFilter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "imaging/ImageStore.h"
#include "processing/VectorClones.h"

namespace orvex {

namespace {

constexpr int MAX_WINDOW = 49;

// The 3 x 3 filter of one row. Each column of the three rows is sorted once
// (low, middle, high); the median of a window is then the middle of
// {largest low, middle of the middles, smallest high} of its three columns,
// its minimum the smallest low and its maximum the largest high. The same
// values a full sort of the nine gives, in loops the compiler vectorises.
ORVEX_VECTOR_CLONES void MedianRowOfNine(const std::uint16_t* source, std::uint16_t* target, int y, float power) {
    std::array<std::uint16_t, IMAGE_STRIDE> low, middle, high;
    const std::uint16_t* above = source + (y - 1) * IMAGE_STRIDE;
    const std::uint16_t* here = above + IMAGE_STRIDE;
    const std::uint16_t* below = here + IMAGE_STRIDE;
    for (int x = 0; x < IMAGE_STRIDE; ++x) {
        const std::uint16_t a = above[x], b = here[x], c = below[x];
        const std::uint16_t ab = std::min(a, b), ba = std::max(a, b);
        low[x] = std::min(ab, c);
        high[x] = std::max(ba, c);
        middle[x] = std::max(ab, std::min(ba, c));
    }
    std::uint16_t* out = target + y * IMAGE_STRIDE;
    for (int x = 1; x < IMAGE_STRIDE - 1; ++x) {
        const std::uint16_t lowMax = std::max({low[x - 1], low[x], low[x + 1]});
        const std::uint16_t highMin = std::min({high[x - 1], high[x], high[x + 1]});
        const std::uint16_t m0 = middle[x - 1], m1 = middle[x], m2 = middle[x + 1];
        const std::uint16_t middleMid = std::max(std::min(m0, m1), std::min(std::max(m0, m1), m2));
        const std::uint16_t median =
            std::max(std::min(lowMax, middleMid), std::min(std::max(lowMax, middleMid), highMin));
        const std::int32_t minimum =
            std::min<std::int32_t>(MEDIAN_MIN_START, std::min({low[x - 1], low[x], low[x + 1]}));
        const std::int32_t maximum = std::max({high[x - 1], high[x], high[x + 1]});
        const std::int32_t pixel = here[x];
        const auto threshold = static_cast<std::int32_t>(static_cast<float>(maximum - minimum) * power);
        const std::int32_t deviation = std::abs(median - pixel);
        out[x] = threshold < deviation ? median : static_cast<std::uint16_t>(pixel);
    }
}

// A sorting network for the larger windows: Batcher's odd-even merge sort
// on the next power of two, where the extra inputs would hold 65535 and so
// never move (every comparator that touches them is dropped), pruned to the
// comparators that decide the smallest, middle and largest outputs. Each
// comparator is then one min/max pass over a chunk of columns, which the
// compiler vectorises: the same values nth_element gives, many times faster.
struct Comparator {
    std::uint8_t low, high;
};

std::vector<Comparator> MedianNetwork(int count) {
    int size = 1;
    while (size < count) size *= 2;
    std::vector<Comparator> network;
    for (int p = 1; p < size; p *= 2)
        for (int k = p; k >= 1; k /= 2)
            for (int j = k % p; j + k < size; j += 2 * k)
                for (int i = 0; i < k && i + j + k < size; ++i)
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p) && i + j + k < count)
                        network.push_back({static_cast<std::uint8_t>(i + j), static_cast<std::uint8_t>(i + j + k)});

    std::vector<bool> needed(static_cast<std::size_t>(count), false);
    needed[0] = needed[count / 2] = needed[count - 1] = true;
    std::vector<Comparator> pruned;
    for (auto it = network.rbegin(); it != network.rend(); ++it) {
        if (!needed[it->low] && !needed[it->high]) continue;
        needed[it->low] = needed[it->high] = true;
        pruned.push_back(*it);
    }
    std::reverse(pruned.begin(), pruned.end());
    return pruned;
}

const std::vector<Comparator>& NetworkFor(int count) {
    static const std::vector<Comparator> of25 = MedianNetwork(25);
    static const std::vector<Comparator> of49 = MedianNetwork(49);
    return count == 25 ? of25 : of49;
}

constexpr int CHUNK = 64;  // columns sorted side by side

// One row of the 5 x 5 or 7 x 7 filter: each window is gathered into lane k
// of its column, the network sorts the lanes, and lanes 0, count / 2 and
// count - 1 are the window's minimum, median and maximum.
ORVEX_VECTOR_CLONES void MedianRowByNetwork(const std::uint16_t* source, std::uint16_t* target, int y, int radius, float power) {
    const int side = 2 * radius + 1;
    const int count = side * side;
    const int lastColumn = IMAGE_STRIDE - 1 - radius;
    const std::vector<Comparator>& network = NetworkFor(count);
    alignas(64) std::uint16_t lanes[MAX_WINDOW][CHUNK];

    for (int x0 = radius; x0 <= lastColumn; x0 += CHUNK) {
        const int width = std::min(CHUNK, lastColumn - x0 + 1);
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx) {
                std::uint16_t* lane = lanes[dy * side + dx];
                const std::uint16_t* from = source + (y + dy - radius) * IMAGE_STRIDE + x0 + dx - radius;
                std::copy_n(from, width, lane);
                std::fill(lane + width, lane + CHUNK, std::uint16_t{0});
            }
        for (const Comparator c : network) {
            std::uint16_t* __restrict a = lanes[c.low];
            std::uint16_t* __restrict b = lanes[c.high];
            for (int t = 0; t < CHUNK; ++t) {
                const std::uint16_t lo = std::min(a[t], b[t]);
                const std::uint16_t hi = std::max(a[t], b[t]);
                a[t] = lo;
                b[t] = hi;
            }
        }
        const std::uint16_t* in = source + y * IMAGE_STRIDE + x0;
        std::uint16_t* out = target + y * IMAGE_STRIDE + x0;
        for (int t = 0; t < width; ++t) {
            const std::int32_t minimum = std::min<std::int32_t>(MEDIAN_MIN_START, lanes[0][t]);
            const std::int32_t maximum = lanes[count - 1][t];
            const std::int32_t median = lanes[count / 2][t];
            const std::int32_t pixel = in[t];
            const auto threshold = static_cast<std::int32_t>(static_cast<float>(maximum - minimum) * power);
            out[t] = threshold < std::abs(median - pixel) ? static_cast<std::uint16_t>(median) : in[t];
        }
    }
}

}  // namespace

float MedianPower(int tenths) { return static_cast<float>(tenths * 0.1); }

void MedianFilterRows(const std::uint16_t* source, std::uint16_t* target, int radius, float power, int startRow,
                      FilterProgress progress) {
    const int firstRow = startRow + radius;
    const int lastRow = IMAGE_ROWS - 1 - radius;

    int position = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        if (progress != nullptr) progress(position);
        ++position;
        if (radius == 1) MedianRowOfNine(source, target, y, power);
        else MedianRowByNetwork(source, target, y, radius, power);
    }
}

}  // namespace orvex

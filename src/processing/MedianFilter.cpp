#include "processing/MedianFilter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imaging/ImageStore.h"

namespace orvex {

namespace {

constexpr int MAX_WINDOW = 49;

// The 3 x 3 filter of one row. Each column of the three rows is sorted once
// (low, middle, high); the median of a window is then the middle of
// {largest low, middle of the middles, smallest high} of its three columns,
// its minimum the smallest low and its maximum the largest high. The same
// values a full sort of the nine gives, in loops the compiler vectorises.
void MedianRowOfNine(const std::uint16_t* source, std::uint16_t* target, int y, float power) {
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

}  // namespace

float MedianPower(int tenths) { return static_cast<float>(tenths * 0.1); }

void MedianFilterRows(const std::uint16_t* source, std::uint16_t* target, int radius, float power, int startRow,
                      FilterProgress progress) {
    const int side = 2 * radius + 1;
    const int count = side * side;
    const int middle = count / 2;  // the h-th largest, h = count / 2 + 1
    const int firstRow = startRow + radius;
    const int lastRow = IMAGE_ROWS - 1 - radius;
    const int lastColumn = IMAGE_STRIDE - 1 - radius;
    std::array<std::uint16_t, MAX_WINDOW> window;

    int position = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        if (progress != nullptr) progress(position);
        ++position;
        if (count == 9) {
            MedianRowOfNine(source, target, y, power);
            continue;
        }
        const std::uint16_t* in = source + y * IMAGE_STRIDE;
        std::uint16_t* out = target + y * IMAGE_STRIDE;
        for (int x = radius; x <= lastColumn; ++x) {
            std::int32_t minimum = MEDIAN_MIN_START;
            std::int32_t maximum = 0;
            int n = 0;
            for (int row = y - radius; row <= y + radius; ++row) {
                const std::uint16_t* line = source + row * IMAGE_STRIDE + x - radius;
                for (int i = 0; i < side; ++i) {
                    const std::uint16_t value = line[i];
                    window[n++] = value;
                    minimum = std::min<std::int32_t>(minimum, value);
                    maximum = std::max<std::int32_t>(maximum, value);
                }
            }
            std::nth_element(window.begin(), window.begin() + middle, window.begin() + count);
            const std::uint16_t median = window[middle];
            const std::int32_t pixel = in[x];
            const auto threshold = static_cast<std::int32_t>(static_cast<float>(maximum - minimum) * power);
            if (threshold < std::abs(median - pixel)) out[x] = median;
        }
    }
}

}  // namespace orvex

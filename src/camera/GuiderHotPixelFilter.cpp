// The guide camera's hot-pixel filter (declared in GuiderExposure.h).

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "camera/GuiderExposure.h"
#include "imaging/ImageStore.h"

namespace orvex {

namespace {

// The neighbourhood minimum is taken as at most this, so a saturated patch
// keeps a margin and is not flattened.
constexpr std::int32_t NEIGHBOURHOOD_MINIMUM_CAP = 65000;
constexpr double OUTLIER_FRACTION = 0.6;
constexpr int LAST_ROW = IMAGE_ROWS - 1;
constexpr int LAST_COLUMN = GUIDER_STRIDE - 1;

std::uint16_t Filtered(const std::uint16_t* centre) {
    std::array<std::uint16_t, 9> values{};
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) values[n++] = centre[dy * GUIDER_STRIDE + dx];

    // The five largest, largest first: the first is the maximum, the fifth
    // the median of the nine.
    std::partial_sort(values.begin(), values.begin() + 5, values.end(), std::greater<>());
    const std::int32_t maximum = values[0];
    const std::int32_t median = values[4];
    const std::int32_t smallest = *std::min_element(values.begin() + 5, values.end());
    const std::int32_t minimum = std::min(NEIGHBOURHOOD_MINIMUM_CAP, smallest);
    const auto limit = static_cast<std::int32_t>((maximum - minimum) * OUTLIER_FRACTION);
    return std::abs(median - std::int32_t{*centre}) > limit ? static_cast<std::uint16_t>(median) : *centre;
}

}  // namespace

void FilterGuiderHotPixels(std::uint16_t* frame, std::uint16_t* scratch) {
    // The edges are not filtered: they go through the scratch frame as
    // they are.
    std::memcpy(scratch, frame, sizeof(std::uint16_t) * GUIDER_STRIDE);
    std::memcpy(scratch + LAST_ROW * GUIDER_STRIDE, frame + LAST_ROW * GUIDER_STRIDE,
                sizeof(std::uint16_t) * GUIDER_STRIDE);
    for (int y = 1; y < LAST_ROW; ++y) {
        const std::uint16_t* in = frame + y * GUIDER_STRIDE;
        std::uint16_t* out = scratch + y * GUIDER_STRIDE;
        out[0] = in[0];
        out[LAST_COLUMN] = in[LAST_COLUMN];
        for (int x = 1; x < LAST_COLUMN; ++x) out[x] = Filtered(in + x);
    }
    std::memcpy(frame, scratch, sizeof(std::uint16_t) * GUIDER_WORDS);
}

}  // namespace orvex

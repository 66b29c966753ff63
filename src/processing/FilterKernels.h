#pragma once
// Shared pieces of the spatial filters: the clamp rule, the first row a
// filter may change, the progress hook and the fixed convolution kernels.

#include <array>
#include <cstdint>

namespace orvex {

// Called with the bar position before each output row; may be null.
using FilterProgress = void (*)(int position);

// A filter result as stored: above 65280 becomes 65535 (so 65281..65534 also
// saturate), below 0 becomes 0, anything else is kept.
constexpr std::uint16_t ClampFilterValue(std::int32_t value) {
    if (value > 65280) return 65535;
    if (value < 0) return 0;
    return static_cast<std::uint16_t>(value);
}

// 10 when the image carries the label strip (rows 0..9 are left alone),
// else 0.
int FilterStartRow(const std::uint16_t* image);

constexpr int KERNEL_WEIGHTS = 25;
constexpr int KERNEL_COUNT = 6;

// Kernel numbers as the commands use them.
constexpr int KERNEL_LOW_PASS = 0;          // 3 x 3, divisor 16
constexpr int KERNEL_GAUSSIAN = 1;          // 5 x 5, divisor 80
constexpr int KERNEL_HIGH_PASS_LOW = 2;     // 3 x 3, divisor 1
constexpr int KERNEL_HIGH_PASS_HIGH = 3;    // 5 x 5, divisor 1
constexpr int KERNEL_SMOOTHER_SHARPER = 4;  // 5 x 5, divisor 1
constexpr int KERNEL_BAS_RELIEF = 5;        // 5 x 5, divisor 1

// Row by row from the top left; a 3 x 3 kernel uses its first 9 weights as
// three rows of three. Applied as written, not mirrored.
extern const std::array<std::array<std::int32_t, KERNEL_WEIGHTS>, KERNEL_COUNT> filterKernels;

}  // namespace orvex

#pragma once
// The unsharp mask: each pixel p becomes p + (p - mean) * k, where mean is
// the truncated mean of the (2r + 1)^2 box around it.

#include <cstdint>

#include "processing/FilterKernels.h"

namespace orvex {

constexpr int UNSHARP_RADIUS_MIN = 1;
constexpr int UNSHARP_RADIUS_MAX = 7;
constexpr int UNSHARP_RADIUS_DEFAULT = 3;
constexpr int UNSHARP_POWER_MIN = 1;
constexpr int UNSHARP_POWER_MAX = 7;
constexpr int UNSHARP_POWER_DEFAULT = 1;

// Computes rows s0 + r .. 289 - r, columns r .. 510 - r of a full frame from
// `source` into `target` (other pixels of `target` are not touched). The
// bar runs from 0, one step per row. r is 1..7, k 1..7.
void UnsharpMaskRows(const std::uint16_t* source, std::uint16_t* target, int radius, int power, int startRow,
                     FilterProgress progress);

}  // namespace orvex

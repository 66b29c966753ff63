#pragma once
// The conditional median filter: a pixel is replaced by the median of its
// (2r + 1)^2 window only when it lies further from that median than
// trunc((max - min) * p), so noise spikes go and real detail stays.

#include <cstdint>

#include "processing/FilterKernels.h"

namespace orvex {

constexpr int MEDIAN_RADIUS_MIN = 1;
constexpr int MEDIAN_RADIUS_MAX = 3;
constexpr int MEDIAN_RADIUS_DEFAULT = 1;
constexpr int MEDIAN_POWER_MIN = 1;  // tenths
constexpr int MEDIAN_POWER_MAX = 10;
constexpr int MEDIAN_POWER_DEFAULT = 6;

// The window minimum starts from this value, so a window whose values are
// all at or above it has this minimum.
constexpr std::int32_t MEDIAN_MIN_START = 65000;

// p as the filter shows it: tenths * 0.1 as a 32-bit float.
float MedianPower(int tenths);

// The largest distance from the median a pixel keeps, for a window whose
// range is max - min: trunc(range * p) with the float p of MedianPower. For
// every range 0..65535 and tenths 1..10 that product is range * tenths / 10
// in integers (where it lies just below an integer the float product rounds
// up to it), which keeps the whole test in 16 bits.
constexpr std::uint16_t MedianThreshold(std::uint16_t range, int tenths) {
    const auto t = static_cast<std::uint16_t>(tenths);
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(range / 10 * t) +
                                      static_cast<std::uint16_t>(range % 10 * t / 10));
}

// Computes rows s0 + r .. 289 - r, columns r .. 511 - r of a full frame from
// `source` into `target`, a different buffer that must already hold a copy
// of `source`: the pixels the filter keeps stay as copied. The bar runs from
// 0, one step per row. r is 1..3, tenths 1..10.
void MedianFilterRows(const std::uint16_t* source, std::uint16_t* target, int radius, int powerTenths, int startRow,
                      FilterProgress progress);

}  // namespace orvex

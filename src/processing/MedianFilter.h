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

// p as the filter uses it: tenths * 0.1 as a 32-bit float.
float MedianPower(int tenths);

// Computes rows s0 + r .. 289 - r, columns r .. 511 - r of a full frame from
// `source` into `target`, which must already hold a copy of `source`: the
// pixels the filter keeps stay as copied. The bar runs from 0, one
// step per row. r is 1..3.
void MedianFilterRows(const std::uint16_t* source, std::uint16_t* target, int radius, float power, int startRow,
                      FilterProgress progress);

}  // namespace orvex

#pragma once
// The fixed-kernel filter behind six Filters commands.

#include <cstdint>

#include "processing/FilterKernels.h"

namespace orvex {

// Computes rows s0 + r .. 289 - r, columns r .. 511 - r of a full frame from
// `source` into `target`: clamp(trunc(sum of weight x pixel / divisor)),
// kernel row 0 over image row y - r. The bar is set to y before row y.
// radius is 1 or 2; other pixels of `target` are not touched.
void ConvolveRows(const std::uint16_t* source, std::uint16_t* target, int radius, int kernel, int divisor,
                  int startRow, FilterProgress progress);

// The whole command: wait cursor, undo copy, "FILTER PROGRESS" window,
// mainImage filtered through secondImage and copied back, Redisplay. The
// caller appends the history line.
void ConvolveImage(int radius, int kernel, int divisor);

}  // namespace orvex

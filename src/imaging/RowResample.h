#pragma once
// Stretching the 290 rows of a frame to more rows for a taller view (the
// Vyra7 display geometry, the TIFF export). Output row i lies at source row
// s = i / scale, blended linearly between the high bytes of rows h = trunc(s)
// and h + 1; the last output row takes row h alone. The arithmetic is 32-bit
// float with a rounding after every step, as the program has always done it:
// double precision gives other bytes for about a thousand pixels.

#include <cstdint>

namespace orvex {

// Writes `outRows` rows of `columns` bytes, `outStride` bytes apart, from
// columns 0..columns-1 of `image` (stride 512). A blend of 256 or more
// gives 255.
void ResampleRows(const std::uint16_t* image, std::uint8_t* out, int outRows, int outStride, int columns,
                  float scale);

}  // namespace orvex

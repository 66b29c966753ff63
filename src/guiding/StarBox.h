#pragma once
// The steps both star locators share, done on one preallocated work area:
// the box test, the copy of the box with its histogram, the background from
// the histogram's mode, and the weighted centroid. Nothing is allocated per
// call; each call overwrites the work area of the one before.

#include <cstdint>

#include "guiding/StarFix.h"
#include "imaging/ImageStore.h"

namespace orvex {

constexpr int STAR_HISTOGRAM_BINS = 4096;  // one bin per 16 grey levels
constexpr int STAR_BIN_WIDTH = 16;
// A box that fits inside a frame is at most as high as the tallest frame.
constexpr int MAX_STAR_BOX_SIDE = IMAGE_ROWS;

// True when r >= 0 and the box of half-size r around column x, row y lies
// inside a frame of width x height: x - r >= 0, y - r >= 0,
// x + r + 1 <= width, y + r + 1 <= height. Never overflows.
bool StarBoxInside(std::int32_t x, std::int32_t y, std::int32_t r, int width, int height);

struct StarBox {
    int side = 0;                // n = 2r + 1
    std::uint32_t peak = 0;      // largest pixel of the box
    std::int32_t modeBin = 0;    // commonest value / 16; the lowest bin wins a tie
};

// Copies the box (StarBoxInside must hold) row by row into the work area and
// takes its histogram, peak and mode. `width` is the frame's row pitch.
StarBox CopyStarBox(const std::uint16_t* frame, int width, std::int32_t x, std::int32_t y, std::int32_t r);

// The box values of the last CopyStarBox, side * side of them, row by row.
// The locators turn them into weights in place.
std::uint32_t* StarBoxValues();

// trunc(modeBin * factor), the product taken in 32-bit float.
std::int32_t BoxBackground(std::int32_t modeBin, float factor);

// Position in box coordinates (column, row counted from 0).
struct BoxCentroid {
    double cx = 0;
    double cy = 0;
};

// The centroid of the weights in the work area that stand above their mean
// (integer mean). The three sums start at 1, which pulls the result very
// slightly toward box position (1, 1); a box with nothing above its mean
// gives exactly (1, 1).
BoxCentroid WeightedCentroid(int side);

// Frame position of a centroid as whole pixels plus the truncated tenths.
LocatedStar WithTenths(std::int32_t boxLeft, std::int32_t boxTop, BoxCentroid centroid);
// Frame position rounded to whole pixels; the tenths are 0.
LocatedStar Rounded(std::int32_t boxLeft, std::int32_t boxTop, BoxCentroid centroid);

}  // namespace orvex

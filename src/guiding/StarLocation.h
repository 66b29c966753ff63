#pragma once
// Locating a star on a main-camera frame to a tenth of a pixel.

#include <cstdint>

#include "guiding/StarFix.h"

namespace orvex {

// Finds the star in the square box of half-size r around column x, row y of
// `frame`: the background is taken from the box's histogram, and the result
// is the weighted centroid of what stands above it. The frame is the full
// image (512 x 290, pitch 512), or the 128 x 128 guiding frame (pitch 128)
// while guidingLoop.guidingFrameActive or display.guideFrameDisplay is set.
//
// Returns 0 with stars.starX, starY, starXTenths, starYTenths set: whole
// pixels plus tenths when self-guiding or guiding-frame work is running and
// settings.ignoreDrift is off, otherwise rounded whole pixels with tenths 0.
// Returns 1 and changes nothing when the box leaves the frame ("Find centre
// failed - outside image area") or nothing in it stands above the background
// ("Sorry, Nothing found to centre on", not shown while self-guiding). The
// boxes are titled "ORVEX_K7  - Find Centre".
int LocateStar(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r);

// LocateStar without its boxes: the same result, told instead of shown, for
// a caller that must not stop for a box (the merge of a series runs while
// nobody may be there to answer one).
StarLocationResult LocateStarQuietly(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r);

// The same as a value: where the star is (as stars.starX ... hold it), or
// why it was not found.
StarFix FindStar(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r);

// LocateStar's box for a fix that failed, when LocateStar would show one.
void ShowStarNotFound(const StarFix& fix);

// The text LocateStar's box shows for `result` ("" for Found).
const char* StarLocationText(StarLocationResult result);

}  // namespace orvex

#pragma once
// Locating a star on a main-camera frame to a tenth of a pixel.

#include <cstdint>

namespace orvex {

// Finds the star in the square box of half-size r around column x, row y of
// `frame`: the background is taken from the box's histogram, and the result
// is the weighted centroid of what stands above it. The frame is the full
// image (512 x 290, pitch 512), or the 128 x 128 guiding frame (pitch 128)
// while guidingState.guidingFrameActive or display.guideFrameDisplay is set.
//
// Returns 0 with stars.starX, starY, starXTenths, starYTenths set: whole
// pixels plus tenths when self-guiding or guiding-frame work is running and
// settings.ignoreDrift is off, otherwise rounded whole pixels with tenths 0.
// Returns 1 and changes nothing when the box leaves the frame ("Find centre
// failed - outside image area") or nothing in it stands above the background
// ("Sorry, Nothing found to centre on", not shown while self-guiding). The
// boxes are titled "ORVEX_K7  - Find Centre".
int LocateStar(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r);

// Why a quiet location failed, for a caller that must not stop for a box
// (the merge of a series runs while nobody may be there to answer one).
enum class StarLocationResult { Found = 0, OutsideImage, NothingFound };

// LocateStar without its boxes: the same result, told instead of shown.
StarLocationResult LocateStarQuietly(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r);

// The text LocateStar's box shows for `result` ("" for Found).
const char* StarLocationText(StarLocationResult result);

}  // namespace orvex

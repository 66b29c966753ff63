#pragma once
// Locating the star on a guide-camera frame to a tenth of a pixel.

#include <cstdint>

#include "guiding/StarFix.h"

namespace orvex {

// Finds the star in the square box of half-size r around column x, row y of
// a guide-camera frame (500 x 290, pitch 500), as LocateStar does but tuned
// for the guide camera: a slightly higher background, no stretch of bright
// stars, and a faint star (peak below 17000) boosted fourfold with its
// brightest pixels clipped to full scale.
//
// Returns the star found, with stars.guideStarX, guideStarY and their
// tenths set the same (always whole pixels plus tenths). A box with nothing
// above the background is still found, at box position (1, 1). When the box
// leaves the frame the fix is OutsideImage and nothing changes; the locator
// shows nothing: the caller tells the user (ShowGuideStarNotFound).
StarFix LocateGuideStar(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r);

// The box for a guide star not found: "Find centre failed - outside image
// area", titled "ORVEX_P3_USB  - Find Centre". Nothing for a star found.
void ShowGuideStarNotFound(const StarFix& fix);

}  // namespace orvex

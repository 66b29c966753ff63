#pragma once
// The reference position the corrections hold the star at
// (guidingLock.refX/refY and their tenths), taken from what a locator last
// found, and the working radius the guiding loops locate with.

namespace orvex {

// The star LocateStar last found (stars.starX ...), tenths included.
void ReferenceFromStar();
// Whole pixels, no tenths.
void ReferenceAt(int x, int y);

// The working radius (pointer.starBoxRadius) becomes settings.guideStarMaskRadius.
void UseGuideStarRadius();

}  // namespace orvex

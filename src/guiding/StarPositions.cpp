/*
 * Holds the one global stars record and the writes made to it from outside the locators.
 */
#include "guiding/StarPositions.h"

namespace orvex {

StarPositions stars;

void ResetStarPositions() { stars = StarPositions{}; }

void RestoreStarBeforeGuidingFrame() { SearchStarFrom(stars.previousStarX, stars.previousStarY); }

void SearchStarFrom(std::int32_t x, std::int32_t y) {
    stars.starX = x;
    stars.starY = y;
}

}  // namespace orvex

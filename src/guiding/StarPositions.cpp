#include "guiding/StarPositions.h"

namespace orvex {

StarPositions stars;

void ResetStarPositions() { stars = StarPositions{}; }

}  // namespace orvex

#include "guiding/GuidingState.h"

namespace orvex {

GuidingState guidingState;

void ResetGuidingState() { guidingState = GuidingState{}; }

}  // namespace orvex

/*
 * Owns the single shared PointerModes value; AnyPointerModeOn ignores starBoxRadius and
 * centreOnClick, which are settings rather than modes.
 */
#include "base/PointerModes.h"

namespace orvex {

PointerModes pointer;

void ResetPointerModes() { pointer = PointerModes{}; }

bool AnyPointerModeOn() {
    return pointer.rowPlotMode || pointer.mergeMode || pointer.photometryMode || pointer.pickGuideStarMode ||
           pointer.focusCentrePending;
}

}  // namespace orvex

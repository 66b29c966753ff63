#pragma once
// The pointer modes of the main window. A click is handed to the first
// active mode in the order of the members below; the analysis windows keep
// at most one of them on.

#include <cstdint>

namespace orvex {

struct PointerModes {
    std::int32_t rowPlotMode = 0;
    std::int32_t mergeMode = 0;
    std::int32_t photometryMode = 0;
    std::int32_t pickGuideStarMode = 0;
    std::int32_t focusCentrePending = 0;

    std::int32_t starBoxRadius = 8;  // half-size r of the centring square
    std::int32_t centreOnClick = 0;
};

extern PointerModes pointer;

void ResetPointerModes();

// True while any of the five modes above is on.
bool AnyPointerModeOn();

}  // namespace orvex

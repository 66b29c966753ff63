#pragma once
// The pointer modes of the main window and the points they pick. A click is
// handed to the first active mode in the order of the members below.

#include <cstdint>

namespace orvex {

struct PointerState {
    std::int32_t rowPlotMode = 0;
    std::int32_t mergeMode = 0;
    std::int32_t photometryMode = 0;
    std::int32_t pickGuideStarMode = 0;
    std::int32_t focusCentrePending = 0;

    std::int32_t starBoxRadius = 8;  // half-size r of the centring square
    std::int32_t centreOnClick = 0;
    std::int32_t starPicked = 0;
    std::int32_t pickedStarX = 0;
    std::int32_t pickedStarY = 0;
    std::int32_t guidingFrameLeft = 184;  // focus/guiding frame corner
    std::int32_t guidingFrameTop = 65;
    std::int32_t guidingFrameActive = 0;  // clicks are ignored while set
};

extern PointerState pointer;

void ResetPointerState();

}  // namespace orvex

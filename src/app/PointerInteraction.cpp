/*
 * Decides, for each click, which mode handles it through a fixed order of early returns. It also
 * does the steps the modes share: the bounds test, snapping onto a star by repeated LocateStar
 * calls, and placing the focus frame. It reads and writes the global pointer, display, stars,
 * pickedStar and readout records, so a click's result depends on modes set earlier by the Cmd
 * functions.
 */
#include "app/PointerInteraction.h"

#include <cstdio>

#include "base/Messages.h"
#include "base/PointerModes.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"
#include "processing/Merge.h"
#include "processing/Photometry.h"
#include "processing/RowProfile.h"
#include "settings/SettingsRecord.h"
#include "guiding/GuidingState.h"
#include "camera/ReadoutState.h"

namespace orvex {
namespace {

constexpr std::int32_t LAST_COLUMN = IMAGE_STRIDE - 1;  // 511
constexpr std::int32_t LAST_ROW = IMAGE_ROWS - 1;      // 289

// Vyra7 shows 290 image rows as 373; a shown row maps back by 290 / 373.
constexpr std::int32_t VYRA7_SHOWN_ROWS = 373;

// Integer division rounds down, so shown row 372 becomes 372 * 290 / 373 = 289, the last image
// row.
std::int32_t WorkingRow(std::int32_t y, bool scaleForVyra7) {
    return scaleForVyra7 && display.vyra7Geometry ? y * IMAGE_ROWS / VYRA7_SHOWN_ROWS : y;
}

// Both ends are inclusive: with margin 8, x must lie in 8..503 and y in 8..281.
bool InsideMargins(std::int32_t x, std::int32_t y, std::int32_t margin) {
    return margin <= x && x <= LAST_COLUMN - margin && margin <= y && y <= LAST_ROW - margin;
}

// Moves (x, y) onto the star under it, up to three times, and the screen
// pointer with it. A failed pass (LocateStar has said why) leaves the point
// where the last good pass put it.
void CentreOnStar(std::int32_t& x, std::int32_t& y, bool scaleForVyra7, bool mayPickStar) {
    const bool vyra7 = scaleForVyra7 && display.vyra7Geometry;
    for (int pass = 1; pass <= CENTRING_PASSES; ++pass) {
        if (LocateStar(x, WorkingRow(y, scaleForVyra7), images.mainImage.data(), pointer.starBoxRadius) != 0) return;
        const std::int32_t newX = stars.starX;
        const std::int32_t newY = vyra7 ? stars.starY * VYRA7_SHOWN_ROWS / IMAGE_ROWS : stars.starY;
        ui().MovePointerBy(newX - x, newY - y);
        x = newX;
        y = newY;
        // Only a third successful pass can mark the star picked. A failure on any earlier pass
        // returns before this point and leaves it unpicked.
        if (pass == CENTRING_PASSES && mayPickStar && pointer.pickGuideStarMode) MarkStarPicked(true);
    }
}

// The focus/guiding frame corner for a click, clamped so that the 128 x 128
// frame stays on the sensor.
void SetFocusFrameCentre(std::int32_t x, std::int32_t workingRow) {
    // For example, a click at x 300 and row 100 gives the corner (236, 36). Near the edges, x 20
    // gives 3 and x 500 gives 376, so the frame ends at column 504.
    PlaceGuidingWindow(x <= 66 ? 3 : x >= 432 ? 376 : x - 64,
                       workingRow <= 64 ? 1 : workingRow >= 226 ? 160 : workingRow - 64);
    pointer.focusCentrePending = 0;
    ShowMessage(MessageCode::FreeText, PositionText(readout.guidingFrameLeft + 64, readout.guidingFrameTop + 64));
}

}  // namespace

std::string PositionText(std::int32_t x, std::int32_t y) {
    char text[64];
    std::snprintf(text, sizeof text, "x position = %5d\ny position = %5d", static_cast<int>(x), static_cast<int>(y));
    return text;
}

void LeftButtonUp(std::int32_t x, std::int32_t y) {
    if (!AnyPointerModeOn() || guidingLoop.guidingFrameActive) return;

    std::int32_t margin = 0;
    if (pointer.pickGuideStarMode) {
        margin = PICK_MARGIN;
        pointer.centreOnClick = 1;
    }
    // A pick widens the margin, for example 8 + 3 = 11. A pending focus-centre click skips this
    // test, because SetFocusFrameCentre clamps its point anyway.
    if (!InsideMargins(x, y, pointer.starBoxRadius + margin) && !pointer.focusCentrePending) {
        ShowMessage(MessageCode::FreeText, "Sorry, outside Image area - try again\n\n" + PositionText(x, y));
        return;
    }

    if (pointer.rowPlotMode) {
        SetProfileRow(y);
        return;
    }
    // Merge takes the click only when no photometry, pick or focus-centre mode competes. It
    // centres without Vyra7 scaling and never marks a star picked.
    if (pointer.mergeMode && !pointer.photometryMode && !pointer.pickGuideStarMode && !pointer.focusCentrePending) {
        if (merge.centreOnStar) CentreOnStar(x, y, false, false);
        SetMergePoint(x, y);
        return;
    }

    if (pointer.centreOnClick) CentreOnStar(x, y, true, true);

    if (pointer.focusCentrePending) {
        SetFocusFrameCentre(x, WorkingRow(y, true));
        return;
    }
    // Cleared after one use, so centring must be re-armed, as RightButtonUp and the paint
    // preparation do.
    pointer.centreOnClick = 0;
    if (pointer.pickGuideStarMode) {
        SetPickedStar(stars.starX, stars.starY);
        ShowMessage(MessageCode::FreeText, PositionText(pickedStar.pickedStarX, pickedStar.pickedStarY));
        ui().AdjustScroller();
        return;
    }
    RecordPhotometryPoint(x, y);
}

void RightButtonUp(std::int32_t x, std::int32_t y) {
    if (!pointer.photometryMode) return;
    pointer.centreOnClick = 1;
    LeftButtonUp(x, y);
}

void PointerMove(std::int32_t x, std::int32_t y) {
    if (!pointer.photometryMode) return;
    // The strict bounds keep one pixel clear of every edge: x runs 2..510 and y runs 2..288.
    if (1 < x && x < LAST_COLUMN && 1 < y && y < LAST_ROW) ShowPointerValue(x, y);
}

void CmdPickGuideStar() {
    if (display.vyra7Geometry || display.fitToWindow) ShowMessage(MessageCode::SelectStarGeometry);
    pointer.pickGuideStarMode = pointer.pickGuideStarMode ? 0 : 1;
    if (!pointer.pickGuideStarMode) return;
    pointer.centreOnClick = 1;
    pointer.starBoxRadius = settings.guideStarMaskRadius;
    ui().SetCursor(CursorShape::Arrow);
}

void CmdFocusFrameCentre() {
    pointer.focusCentrePending = 1;
    pointer.centreOnClick = 0;
    ui().SetCursor(CursorShape::Arrow);
}

void CmdDefaultFocusFrameCentre() {
    PlaceGuidingWindow(DEFAULT_FRAME_LEFT, DEFAULT_FRAME_TOP);
}

}  // namespace orvex

/*
 * Drives the row profile. Command 16 turns rowPlotMode on and opens the window. Picked rows and
 * the rows-to-average arrows change the shared rowProfile state and refresh the window.
 * BuildRowProfile turns that state and an image into plot points.
 */
#include "processing/RowProfile.h"

#include "base/Messages.h"
#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"
#include "processing/AnalysisWindows.h"

namespace orvex {

RowProfileState rowProfile;

namespace {

constexpr int PROFILE_BASE_Y = 198;
constexpr int PROFILE_LEFT = 5;

ModelessWindow* rowProfileWindow = nullptr;

void ShowProfile() {
    if (rowProfileWindow) rowProfileWindow->Refresh();
}

}  // namespace

void ResetRowProfileState() { rowProfile = RowProfileState{}; }

void SetRowProfileWindow(ModelessWindow* window) { rowProfileWindow = window; }

void CmdRowPlot() {
    if (pointer.mergeMode || pointer.photometryMode) {
        ShowMessage(MessageCode::PointerModesExclusive);
        return;
    }
    // This check comes after the merge and photometry check. It returns silently, with no message,
    // while the 3-D plot is open or row-plot mode is already on.
    if (analysisWindows.plot3dWindowOpen || pointer.rowPlotMode) return;
    if (display.vyra7Geometry || display.fitToWindow) {
        // Clicks pick rows only on the unscaled picture.
        ShowMessage(MessageCode::RowPlotGeometry);
        return;
    }
    ui().SetCursor(CursorShape::UpArrow);
    // Each opening restarts at row 127. rowsToAverage is left as the last opening set it.
    rowProfile.profileRow = PROFILE_START_ROW;
    pointer.rowPlotMode = 1;
    if (rowProfileWindow) rowProfileWindow->Open();
}

void FinishRowPlot() {
    pointer.rowPlotMode = 0;
    ui().SetCursor(CursorShape::Arrow);
    if (rowProfileWindow) rowProfileWindow->Close();
}

void SetProfileRow(int y) {
    rowProfile.profileRow = y;
    ShowProfile();
}

void FewerRowsToAverage() {
    // Steps of two keep the count odd within 1..51. From 3 it goes to 1, and 1 stays 1. The window
    // is redrawn even when the count does not change.
    if (rowProfile.rowsToAverage > 2) rowProfile.rowsToAverage -= 2;
    ShowProfile();
}

void MoreRowsToAverage() {
    // From 49 the count goes to 51, and 51 stays 51.
    if (rowProfile.rowsToAverage < 50) rowProfile.rowsToAverage += 2;
    ShowProfile();
}

bool ProfileInsideImage() {
    // Example: rowsToAverage 5 gives half 2, so profileRow must be above 2 and profileRow + 2 must
    // be below IMAGE_ROWS.
    const int half = (rowProfile.rowsToAverage - 1) / 2;
    return half < rowProfile.profileRow && rowProfile.profileRow + half < IMAGE_ROWS;
}

bool BuildRowProfile(const std::uint16_t* image, RowProfilePlot& plot) {
    const int rows = rowProfile.rowsToAverage;
    if (rows < ROWS_TO_AVERAGE_MIN || !ProfileInsideImage()) return false;
    const int half = (rows - 1) / 2;
    const int first = rowProfile.profileRow - half;
    const int last = rowProfile.profileRow + half;
    for (int x = 0; x < PROFILE_COLUMNS; ++x) {
        int sum = 0;
        // Each pixel is divided by 384 before it is added, so every row is truncated on its own.
        // Example: three rows of 38400 add 100 each, giving 300, and 300 / 3 = 100.
        for (int y = first; y <= last; ++y) sum += image[y * IMAGE_STRIDE + x] / PROFILE_COUNTS_PER_PIXEL;
        // Using the example above, an average of 100 puts the point at y = 98. Column x is drawn 5
        // pixels to the right.
        plot.points[x] = {x + PROFILE_LEFT, PROFILE_BASE_Y - sum / rows};
    }
    return true;
}

}  // namespace orvex

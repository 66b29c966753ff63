#pragma once
// The row profile: a modeless window that plots the pixels of one image row,
// or the average of several rows centred on it, while clicks on the main
// window pick the row (pointer.rowPlotMode is on while it is open).

#include <array>
#include <cstdint>

#include "processing/PlotLines.h"

namespace orvex {

class ModelessWindow;

constexpr std::int32_t PROFILE_START_ROW = 127;
constexpr std::int32_t ROWS_TO_AVERAGE_MIN = 1;
constexpr std::int32_t ROWS_TO_AVERAGE_MAX = 51;
constexpr int PROFILE_COLUMNS = 512;  // the whole row, padding included
constexpr int PROFILE_COUNTS_PER_PIXEL = 384;

struct RowProfileState {
    std::int32_t profileRow = PROFILE_START_ROW;  // the middle row shown
    std::int32_t rowsToAverage = 1;  // odd, 1..51; kept from one opening to the next
};

extern RowProfileState rowProfile;

// Back to start-up (row 127, one row).
void ResetRowProfileState();

// The window command 16 opens (not owned; nullptr = none).
void SetRowProfileWindow(ModelessWindow* window);

// Command 16. Refuses with message 37 while merging or photometry is on;
// does nothing while the 3-D plot or the row profile is open; refuses with
// message 47 in Vyra7 geometry or when the picture fits the window.
// Otherwise shows the up-arrow pointer, starts at row 127, switches
// rowPlotMode on and opens the window.
void CmdRowPlot();
// "Finished": rowPlotMode off, arrow pointer, window closed.
void FinishRowPlot();

// A click on the main window picked image row y: show that row.
void SetProfileRow(int y);

// The arrows beside "Rows to Average": two fewer rows (while more than 2) or
// two more (while fewer than 50).
void FewerRowsToAverage();
void MoreRowsToAverage();

// The profile as drawn: a white rectangle outlined in black, then a gray
// line from `start` through points[x] = (x + 5, 198 - s / n) for columns
// x = 0..511, where s sums pixel / 384 over the n rows averaged.
struct RowProfilePlot {
    PlotPoint frameTopLeft{2, 2};
    PlotPoint frameBottomRight{520, 200};
    PlotPoint start{4, 198};
    std::array<PlotPoint, PROFILE_COLUMNS> points;
};

// True when all rows of the average lie inside the image (rows 1..289), so
// the profile is drawn; otherwise the window only shows the numbers.
bool ProfileInsideImage();

// Computes the profile of `image` for the current row and rows to average.
// Returns false, leaving `plot` as it was, when it is not drawn.
bool BuildRowProfile(const std::uint16_t* image, RowProfilePlot& plot);

}  // namespace orvex

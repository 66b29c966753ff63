#pragma once
// The histogram and 3-D plot windows: at most one of each is open, and each
// closes by its own button (the window's close box does the same). Neither
// changes an image. The row profile, the third analysis window, is in
// RowProfile.h.

#include <cstdint>

namespace orvex {

class ModelessWindow;

struct AnalysisWindowFlags {
    std::int32_t histogramWindowOpen = 0;
    std::int32_t plot3dWindowOpen = 0;
};

extern AnalysisWindowFlags analysisWindows;

// Back to start-up: both windows closed and the row profile state reset
// (rowsToAverage 1).
void ResetAnalysisWindows();

// The windows the commands open (not owned; nullptr = none, the commands
// then only keep the flags).
void SetHistogramWindow(ModelessWindow* window);
void SetPlot3dWindow(ModelessWindow* window);

// Command 6: opens the histogram window unless it is open already.
void CmdHistogram();
// "Close" of the histogram window.
void CloseHistogram();
// The main window has recounted highByteHistogram (after each of its
// paints): an open histogram window shows the new counts.
void HistogramCountsChanged();

// Command 15: opens the 3-D plot unless it is open already or the row
// profile is (both do nothing, silently).
void CmdIntensityPlot3d();
// "Finished" of the 3-D plot window.
void FinishPlot3d();

}  // namespace orvex

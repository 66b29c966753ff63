/*
 * Tracks whether the histogram and 3-D plot windows are open and forwards open, refresh and close
 * to the windows set here. The flags change even when no window is set, so the commands keep the
 * same state either way.
 */
#include "processing/AnalysisWindows.h"

#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "processing/RowProfile.h"

namespace orvex {

AnalysisWindowFlags analysisWindows;

namespace {
ModelessWindow* histogramWindow = nullptr;
ModelessWindow* plot3dWindow = nullptr;
}  // namespace

void ResetAnalysisWindows() {
    analysisWindows = AnalysisWindowFlags{};
    ResetRowProfileState();
}

void SetHistogramWindow(ModelessWindow* window) { histogramWindow = window; }
void SetPlot3dWindow(ModelessWindow* window) { plot3dWindow = window; }

void CmdHistogram() {
    if (analysisWindows.histogramWindowOpen) return;
    if (histogramWindow) histogramWindow->Open();
    analysisWindows.histogramWindowOpen = 1;
}

void HistogramCountsChanged() {
    // Refreshes only while the histogram is open, so recounts made after it closes cost no
    // repaint.
    if (analysisWindows.histogramWindowOpen && histogramWindow) histogramWindow->Refresh();
}

void CloseHistogram() {
    analysisWindows.histogramWindowOpen = 0;
    if (histogramWindow) histogramWindow->Close();
}

void CmdIntensityPlot3d() {
    // A second open is ignored, and so is any open while the pointer is in row plot mode.
    if (analysisWindows.plot3dWindowOpen || pointer.rowPlotMode) return;
    analysisWindows.plot3dWindowOpen = 1;
    if (plot3dWindow) plot3dWindow->Open();
}

void FinishPlot3d() {
    analysisWindows.plot3dWindowOpen = 0;
    if (plot3dWindow) plot3dWindow->Close();
}

}  // namespace orvex

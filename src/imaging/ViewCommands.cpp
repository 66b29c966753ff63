// The View menu's display options and the display-stretch commands.

#include "imaging/ViewCommands.h"

#include "base/PointerModes.h"
#include "imaging/Redisplay.h"
#include "imaging/ViewPreferences.h"
#include "imaging/ViewZoom.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

void Toggle(std::int32_t& flag) { flag = flag ? 0 : 1; }

}  // namespace

void CmdFitToWindow() {
    if (pointer.photometryMode) return;  // photometry needs 1:1 pixels
    Toggle(display.fitToWindow);
    if (display.fitToWindow) display.vyra7Geometry = 0;
    ui().AdjustScroller();
}

void CmdVyra7Geometry() {
    if (pointer.photometryMode) return;
    Toggle(display.vyra7Geometry);
    if (display.vyra7Geometry) display.fitToWindow = 0;
    Redisplay();
    ui().AdjustScroller();
}

void CmdFalseColour() {
    Toggle(display.falseColour);
    Redisplay();
    ui().AdjustScroller();
}

void CmdAutoContrast() {
    Toggle(display.autoContrast);
    Redisplay();
    ui().AdjustScroller();
}

// The window swaps the tool-bar button that shows the stretch state itself.
void CmdToggleDisplayStretch() {
    Toggle(display.displayStretch);
    ui().RepaintMainWindow();
    Redisplay();
    ui().RepaintMainWindow();
    ui().AdjustScroller();
}

void CmdAutoStretch() {
    viewPreferences.autoStretch = !viewPreferences.autoStretch;
    // A choice that cannot be kept still holds for this run.
    static_cast<void>(SaveViewPreferences());
    // Drawn again from the same image and flags: the display bitmap file
    // is rewritten with the same bytes, and the window shows it stretched or not.
    Redisplay();
    ui().AdjustScroller();
}

void CmdZoomIn() { CmdZoomTo(display.fitToWindow ? 1.0 : ZoomFactorIn(viewZoom.factor)); }

void CmdZoomOut() { CmdZoomTo(display.fitToWindow ? 1.0 : ZoomFactorOut(viewZoom.factor)); }

void CmdZoomFit() {
    if (display.fitToWindow) return;
    CmdFitToWindow();
}

void CmdZoomTo(double factor) {
    display.fitToWindow = 0;
    viewZoom.factor = factor;
    ui().AdjustScroller();
}

void CmdRefreshDisplay() {
    ui().RepaintMainWindow();
    Redisplay();
    ui().RepaintMainWindow();
    ui().AdjustScroller();
}

}  // namespace orvex

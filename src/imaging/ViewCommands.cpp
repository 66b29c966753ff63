// The View menu's display options and the display-stretch commands.

#include "imaging/ViewCommands.h"

#include "base/PointerModes.h"
#include "imaging/Redisplay.h"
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

void CmdRefreshDisplay() {
    ui().RepaintMainWindow();
    Redisplay();
    ui().RepaintMainWindow();
    ui().AdjustScroller();
}

}  // namespace orvex

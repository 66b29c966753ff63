#pragma once
// The View menu's display options and the display-stretch commands. Each
// changes the view flags and redraws through the platform's Ui; the main
// window then shows the right tool-bar button and check marks.

namespace orvex {

void CmdFitToWindow();         // 301: ignored in photometry mode
void CmdVyra7Geometry();       // 303: ignored in photometry mode
void CmdFalseColour();         // 118
void CmdAutoContrast();        // 119
void CmdToggleDisplayStretch();  // 1901, 1902 and 1906
void CmdRefreshDisplay();      // 1907, sent by the Stretch Display dialog

// The screen stretch and the zoom change only what the main window shows.
// The stretch is remembered between runs (ViewPreferences.h).
void CmdAutoStretch();         // 1920
void CmdZoomIn();              // 1921
void CmdZoomOut();             // 1922
void CmdZoomFit();             // 1923: fit to window; ignored in photometry mode, as 301
void CmdZoomTo(double factor); // 1924 to 1927: 1:1, 2x, 4x, 1/2

}  // namespace orvex

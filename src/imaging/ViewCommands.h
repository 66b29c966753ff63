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

}  // namespace orvex

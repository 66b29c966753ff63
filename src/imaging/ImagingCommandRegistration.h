#pragma once
// Registers the image store and display commands: Undo (9), Mirror (302),
// the view options (301, 303, 118, 119), the display-stretch toggles (1901,
// 1902, 1906) and the display refresh (1907).

namespace orvex {

void RegisterImagingCommands();

}  // namespace orvex

#pragma once
// The telescope control windows: installed for the logic, and the Telescope
// Control command that opens them.

#include "guiding/qt/ControlBoxDialog.h"
#include "guiding/qt/MoveTelescopeDialog.h"

class QWidget;

namespace orvex {

// `owner` is the main frame the windows stay in front of.
void RegisterTelescopeDialogs(QWidget* owner);

// The installed windows (tests look at their dialogs).
MoveTelescopeWindow& InstalledMoveTelescopeWindow();
ControlBoxWindow& InstalledControlBoxWindow();

}  // namespace orvex

/*
 * Creates the two telescope windows once, gives them their owner, hands them to the telescope
 * logic and registers the Telescope Control command that opens them.
 */
#include "guiding/qt/QtTelescopeDialogRegistration.h"

#include "base/Commands.h"
#include "guiding/TelescopeControl.h"

namespace orvex {

MoveTelescopeWindow& InstalledMoveTelescopeWindow() {
    // A function-local static: built on the first call and the same window on every call after it.
    static MoveTelescopeWindow window;
    return window;
}

ControlBoxWindow& InstalledControlBoxWindow() {
    static ControlBoxWindow window;
    return window;
}

void RegisterTelescopeDialogs(QWidget* owner) {
    InstalledMoveTelescopeWindow().SetOwner(owner);
    InstalledControlBoxWindow().SetOwner(owner);
    SetMoveTelescopeWindow(&InstalledMoveTelescopeWindow());
    SetControlBoxWindow(&InstalledControlBoxWindow());
    // Registered last, once both windows are installed.
    RegisterCommand(CM_TELESCOPE_CONTROL, OpenTelescopeControl);
}

}  // namespace orvex

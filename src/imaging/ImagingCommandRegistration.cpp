/*
 * Binds each imaging command identifier to the function that carries it out, so undo, mirror, the
 * view options, the display stretch, refresh and zoom reach their handlers through
 * RegisterCommand.
 */
#include "imaging/ImagingCommandRegistration.h"

#include "base/Commands.h"
#include "imaging/ImageCommands.h"
#include "imaging/ViewCommands.h"

namespace orvex {

void RegisterImagingCommands() {
    RegisterCommand(CM_UNDO, CmdUndo);
    RegisterCommand(CM_MIRROR, CmdMirror);
    RegisterCommand(CM_FIT_TO_WINDOW, CmdFitToWindow);
    RegisterCommand(CM_VYRA7_GEOMETRY, CmdVyra7Geometry);
    RegisterCommand(CM_FALSE_COLOUR, CmdFalseColour);
    RegisterCommand(CM_AUTO_CONTRAST, CmdAutoContrast);
    // These three identifiers share one handler, so choosing to use, not use or toggle the display
    // stretch all run the same toggle.
    RegisterCommand(CM_USE_DISPLAY_STRETCH, CmdToggleDisplayStretch);
    RegisterCommand(CM_NO_DISPLAY_STRETCH, CmdToggleDisplayStretch);
    RegisterCommand(CM_TOGGLE_DISPLAY_STRETCH, CmdToggleDisplayStretch);
    RegisterCommand(CM_REFRESH_DISPLAY, CmdRefreshDisplay);
    RegisterCommand(CM_AUTO_STRETCH, CmdAutoStretch);
    RegisterCommand(CM_ZOOM_IN, CmdZoomIn);
    RegisterCommand(CM_ZOOM_OUT, CmdZoomOut);
    RegisterCommand(CM_ZOOM_FIT, CmdZoomFit);
    // The fixed zoom levels share CmdZoomTo, each lambda passing its own factor.
    RegisterCommand(CM_ZOOM_1, [] { CmdZoomTo(1.0); });
    RegisterCommand(CM_ZOOM_2, [] { CmdZoomTo(2.0); });
    RegisterCommand(CM_ZOOM_4, [] { CmdZoomTo(4.0); });
    RegisterCommand(CM_ZOOM_HALF, [] { CmdZoomTo(0.5); });
}

}  // namespace orvex

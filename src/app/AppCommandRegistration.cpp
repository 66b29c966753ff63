/*
 * Binds the pick-guide-star and focus-frame commands from PointerInteraction, and the two print
 * commands, to their ids in the command table.
 */
#include "app/AppCommandRegistration.h"

#include "app/PointerInteraction.h"
#include "app/PrintCommands.h"
#include "base/Commands.h"

namespace orvex {

void RegisterAppCommands() {
    RegisterCommand(CM_PICK_GUIDE_STAR, CmdPickGuideStar);
    RegisterCommand(CM_FOCUS_FRAME_CENTRE, CmdFocusFrameCentre);
    RegisterCommand(CM_DEFAULT_FOCUS_FRAME_CENTRE, CmdDefaultFocusFrameCentre);
    RegisterCommand(CM_PRINT, CmdPrint);
    RegisterCommand(CM_PRINT_SETUP, CmdPrintSetup);
}

}  // namespace orvex

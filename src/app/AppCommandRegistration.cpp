#include "app/AppCommandRegistration.h"

#include "app/Commands.h"
#include "app/PointerInteraction.h"

namespace orvex {

void RegisterAppCommands() {
    RegisterCommand(CM_PICK_GUIDE_STAR, CmdPickGuideStar);
    RegisterCommand(CM_FOCUS_FRAME_CENTRE, CmdFocusFrameCentre);
    RegisterCommand(CM_DEFAULT_FOCUS_FRAME_CENTRE, CmdDefaultFocusFrameCentre);
}

}  // namespace orvex

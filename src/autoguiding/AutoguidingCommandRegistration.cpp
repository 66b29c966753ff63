#include "autoguiding/AutoguidingCommandRegistration.h"

#include "app/Commands.h"
#include "autoguiding/AutoguidingLink.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/MainCameraGuiding.h"

namespace orvex {

void RegisterAutoguidingCommands() {
    RegisterCommand(CM_START_AUTO_GUIDING, RunMainCameraGuiding);
    RegisterCommand(CM_START_GUIDER_GUIDING, RunGuideCameraGuiding);
    InstallAutoguidingLink();
}

}  // namespace orvex

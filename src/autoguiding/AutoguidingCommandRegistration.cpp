#include "autoguiding/AutoguidingCommandRegistration.h"

#include "app/Commands.h"
#include "autoguiding/AutoguidingLink.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/MainCameraGuiding.h"
#include "guiding/GuidingRecord.h"

namespace orvex {

void RegisterAutoguidingCommands() {
    RegisterCommand(CM_START_AUTO_GUIDING, RunMainCameraGuiding);
    RegisterCommand(CM_START_GUIDER_GUIDING, RunGuideCameraGuiding);
    RegisterCommand(CM_GUIDING_GRAPH, OpenGuidingGraph);
    RegisterCommand(CM_GUIDING_ASSISTANT, OpenGuidingAssistant);
    InstallAutoguidingLink();
}

}  // namespace orvex

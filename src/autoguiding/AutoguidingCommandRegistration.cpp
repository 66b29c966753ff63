/*
 * Registers four commands with their handlers, hands the guide-camera dialog its two exits (the
 * camera command and guide-camera guiding), and installs the guiding link that the camera command
 * reaches.
 */
#include "autoguiding/AutoguidingCommandRegistration.h"

#include "autoguiding/AutoguidingLink.h"
#include "autoguiding/GuideCameraDialogRules.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/MainCameraGuiding.h"
#include "base/Commands.h"
#include "guiding/GuidingRecord.h"
#include "sequencer/CameraCommand.h"

namespace orvex {

void RegisterAutoguidingCommands() {
    RegisterCommand(CM_START_AUTO_GUIDING, RunMainCameraGuiding);
    RegisterCommand(CM_START_GUIDER_GUIDING, RunGuideCameraGuiding);
    RegisterCommand(CM_GUIDING_GRAPH, OpenGuidingGraph);
    RegisterCommand(CM_GUIDING_ASSISTANT, OpenGuidingAssistant);
    SetGuideCameraDialogExits({RunCameraCommand, RunGuideCameraGuiding});
    // The link is one static object, so calling this again installs the same link once more.
    InstallAutoguidingLink();
}

}  // namespace orvex

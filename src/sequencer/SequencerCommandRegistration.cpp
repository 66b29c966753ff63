/*
 * Registers RunCameraCommand as the handler of CM_CAMERA_INTERFACE.
 */
#include "sequencer/SequencerCommandRegistration.h"

#include "base/Commands.h"
#include "sequencer/CameraCommand.h"

namespace orvex {

void RegisterSequencerCommands() { RegisterCommand(CM_CAMERA_INTERFACE, RunCameraCommand); }

}  // namespace orvex

/*
 * Registers TrainMainCamera as the handler of the CM_TRAIN_AUTO_GUIDING command.
 */
#include "autoguiding/TrainingCommandRegistration.h"

#include "autoguiding/MainCameraTraining.h"
#include "base/Commands.h"

namespace orvex {

void RegisterTrainingCommands() { RegisterCommand(CM_TRAIN_AUTO_GUIDING, TrainMainCamera); }

}  // namespace orvex

#include "autoguiding/TrainingCommandRegistration.h"

#include "app/Commands.h"
#include "autoguiding/MainCameraTraining.h"

namespace orvex {

void RegisterTrainingCommands() { RegisterCommand(CM_TRAIN_AUTO_GUIDING, TrainMainCamera); }

}  // namespace orvex

#pragma once
// "Train" in the guide camera dialog: learns how the drive moves the guide
// star on the guide camera's frame (rates, backlash, the turn of the RA
// axis) and makes the result the latest trained values.

#include <string>

namespace orvex {

// Nothing unless a guide star is selected on the guide frame, or while a
// training runs. Otherwise, for each of the eight training moves
// (guiding/GuiderTraining.h): the dialog's caption names the move, the
// pulse goes out (PulseLx200), 200 ms later a guide frame of the dialog's
// exposure is taken and shown, and the star is located twice (working
// radius pointer.starBoxRadius); the dialog is redrawn with the step marked.
// The waits dispatch the window's messages: a key or mouse-button press
// (one held back while a frame was exposed and read is seen once the frame
// is in) or StopGuideCameraTraining stops the training at its next step,
// as a lost star would, and the guide log notes "training stopped".
// A completed training becomes the latest values, is reported in a box
// and the settings file is written. A lost star or a stop ends it silently,
// the trained values untouched and the telescope where the last pulse took
// it. Either way trainingActive is cleared and the caption restored.
void TrainGuideCamera();

// The dialog closes during a training: the training stops at its next step.
void StopGuideCameraTraining();

// What the dialog says of the frames a training takes (the guide camera's
// exposure): "Training frames 0.05 s".
std::string GuiderTrainingExposureText();

}  // namespace orvex

#pragma once
// "Train" in the guide camera dialog: learns how the drive moves the guide
// star on the guide camera's frame (rates, backlash, the turn of the RA
// axis) and makes the result the latest trained values.

namespace orvex {

// Nothing unless a guide star is selected on the guide frame. Otherwise,
// for each of the eight training moves (guiding/GuiderTraining.h): the
// dialog's caption names the move, the pulse goes out (PulseLx200), 200 ms
// later a guide frame is taken and shown, and the star is located twice
// (working radius pointer.starBoxRadius); the dialog is redrawn with the
// step marked. Waits run on the program clock; no window messages are
// dispatched meanwhile.
// A completed training becomes the latest values, is reported in a box
// and the settings file is written. A lost star ends it silently, the
// trained values untouched and the telescope where the last pulse took it.
// Either way trainingActive is cleared and the caption restored.
void TrainGuideCamera();

}  // namespace orvex

#pragma once
// "Train Auto-Guiding": learns the main camera's guide rates and backlash
// from its 128 x 128 guiding frame and saves them in the settings.

#include <string>

namespace orvex {

// Needs a telescope drive method, the camera and a picked star, else "You
// must first take an image and pick a star"; then the telescope set-up
// (ConnectTelescope), else "Communication with telescope failed". Nothing
// moves after either message.
// With the control box, the first training since start-up first wakes the
// box with a 30 ms pulse north, south, east and west. The guiding frame is
// placed around the picked star; eight moves follow (guiding/
// GuiderTraining.h), each: the pulse, a guiding frame of the camera
// dialog's exposure, one dispatch of window messages, the frame shown, the
// star located twice (working radius guideStarMaskRadius). The progress
// window names the frames' exposure (MainTrainingProgressCaption) and moves
// on with each move.
// A completed training sets raPixelsPerSec, decPixelsPerSec, raBacklash and
// decBacklash, is reported in a box and the settings file is written. A
// lost star, or a key or mouse-button press at a dispatch (one made while a
// frame was exposed and read is seen there), ends it with nothing changed
// and no message but the cancel's beep. Either way the progress window
// closes, the guiding frame is given up and the picked star forgotten.
void TrainMainCamera();

// The progress window's caption: "Training: 60 s frames".
std::string MainTrainingProgressCaption();

}  // namespace orvex

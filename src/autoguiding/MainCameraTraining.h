#pragma once
// "Train Auto-Guiding": learns the main camera's guide rates and backlash
// from its 128 x 128 guiding frame and saves them in the settings.

namespace orvex {

// Needs a telescope drive method, the camera and a picked star, else "You
// must first take an image and pick a star"; then the telescope set-up
// (ConnectTelescope), else "Communication with telescope failed". Nothing
// moves after either message.
// With the control box, the first training since start-up first wakes the
// box with a 30 ms pulse north, south, east and west. The guiding frame is
// placed around the picked star; eight moves follow (guiding/
// GuiderTraining.h), each: the pulse, a guiding frame, one dispatch of
// window messages, the frame shown, the star located twice (working radius
// guideStarMaskRadius).
// A completed training sets raPixelsPerSec, decPixelsPerSec, raBacklash and
// decBacklash, is reported in a box and the settings file is written. A
// lost star, or a key or mouse-button press at a dispatch, ends it with
// nothing changed and no message. Either way the guiding frame is given up
// and the picked star forgotten.
void TrainMainCamera();

}  // namespace orvex

#pragma once
// One guiding correction: locate the star around the reference on the
// newest frame, work out the error (guidingState.errX/errY) and send each
// axis its pulse, with a beep before and after every pulse. The pulse goes
// out by the drive settings.telescopeGuiding chooses (PulseTelescope).

#include <cstdint>

#include "camera/GuidingLink.h"

namespace orvex {

// On a main-camera guiding frame (128 x 128, pitch 128), with the main
// camera's rates, backlash and hysteresis from the settings. Jumps of more
// than 5 pixels are ignored unless guidingState.largeCorrectionAllowed;
// settings.ignoreDrift widens the dead band from 0.05 (RA) and 0.03 (Dec)
// to 1 pixel. Returns Ok (corrected, or nothing to correct) or StarLost:
// then guidingFrameActive, selfGuidingActive and guideFrameDisplay are
// cleared, which ends self-guiding.
GuidingResult CorrectMainCamera(const std::uint16_t* frame);

// On a guide-camera frame (500 x 290). With the trained values in use
// (trained.useTrainedValues and not settings.ignoreRaAngle) and trained axes
// to split along, the error is split along the trained RA and Dec axes and
// corrected with the latest rates and backlash; otherwise by the guide
// camera's settings, ignoring jumps of more than 8 pixels, with dead bands
// of 0.03 pixel (0.3 with ignoreDrift), noting the pulse lengths in
// slewTimeX/Y. Returns Ok or StarLost (guidingState.starLost set).
GuidingResult CorrectGuideCamera(const std::uint16_t* frame);

}  // namespace orvex

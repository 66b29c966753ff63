#pragma once
// One guiding step on a frame that has been read: locate the star around
// the reference, correct (CorrectGuiding, with the rules of the guiding in
// hand), pulse each axis that needs it with a beep before and after, and
// note the frame for the guide log and graph. The pulse goes out by the
// drive settings.telescopeGuiding chooses (PulseTelescope).

#include <cstdint>

#include "sequencer/GuidingLink.h"

namespace orvex {

// On a main-camera guiding frame (128 x 128, pitch 128), by
// MainCameraCorrectionRules. Returns Ok (corrected, or nothing to correct)
// or StarLost: then the locator's box is shown (not for "nothing found"
// while self-guiding), and guidingFrameActive, selfGuidingActive and
// guideFrameDisplay are cleared, which ends self-guiding.
GuidingResult CorrectMainCamera(const std::uint16_t* frame);

// On a guide-camera frame (500 x 290), by GuideCameraCorrectionRules.
// Returns Ok or StarLost (the locator's box shown, guidingLoop.starLost
// set).
GuidingResult CorrectGuideCamera(const std::uint16_t* frame);

}  // namespace orvex

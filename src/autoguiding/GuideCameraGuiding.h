#pragma once
// Guiding on the guide camera's frames (guideCamera.guiderImage): from
// "Start Guiding" in the guide camera dialog (command 890, "Start Guider
// Guiding"), or through a main exposure the guide camera guides. Shown in
// the AutoGuider Camera Guiding window, captioned with
// guidingLoop.guidingStatus.

#include "sequencer/GuidingLink.h"

namespace orvex {

// The checks of CheckGuideCameraGuiding (PreconditionFailed, a message
// shown), then a first frame whose star, located at the selected guide star,
// becomes the reference, and three settling corrections. Ok when guiding can
// go on; StarLost (guidingLoop.starLost set) when the star could not be
// found meanwhile. The windows are kept painted meanwhile; the user's input
// waits for the next full pump.
GuidingResult StartGuideCameraGuiding();

// One guide frame, shown, and its correction; a lost star sets
// guidingLoop.starLost.
void GuideCameraStep();

// Command 890: starts guiding (window opened, externalGuidingActive set)
// unless it runs already, then guides frame after frame until "Stop
// Guiding" clears externalGuidingActive or the star is lost (silently), and
// closes the window.
void RunGuideCameraGuiding();

}  // namespace orvex

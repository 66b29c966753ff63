#pragma once
// Self-guiding: while the main camera integrates a long exposure in one
// field, the camera command takes 128 x 128 guiding frames from the other
// (SelfGuideExposure, into mainImage) and corrects on each. These
// are the steps it calls; the Guiding Info window shows each frame, the
// star's place and the error, captioned with guidingLoop.guidingStatus.

#include "sequencer/GuidingLink.h"

namespace orvex {

// Before the exposure: the checks of CheckMainCameraGuiding (PreconditionFailed
// or NoTelescope), the guiding frame placed around the picked star
// (PlaceGuidingFrame), three frames to settle, then the reference made from
// the star located on them. StarLost when it cannot be found
// (guidingFrameActive and guideFrameDisplay cleared).
GuidingResult StartSelfGuiding();

// One guiding frame and, unless a matching dark frame is being taken, its
// correction. StarLost when the star was not found (selfGuidingActive
// cleared).
GuidingResult SelfGuideStep();

// After the half-time field swap the star is guided on in the other field:
// the reference is made afresh on it (not while a dark frame is taken).
void SwitchGuidingFrame();

}  // namespace orvex

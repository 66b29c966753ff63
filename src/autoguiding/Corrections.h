#pragma once
// One guiding step on a frame that has been read: locate the star around
// the reference, correct (CorrectGuiding, with the rules of the guiding in
// hand), pulse each axis that needs it with a beep before and after, and
// note the frame for the guide log and graph. The pulse goes out by the
// drive settings.telescopeGuiding chooses (PulseTelescope).

#include <cstdint>

#include "sequencer/GuidingLink.h"

namespace orvex {

// At the start of a guiding run (and after the self-guiding field swap,
// whose star may be brighter or fainter): the wait for a star a cloud hid,
// of the guiding preferences' lostStarWaitSec, learns afresh what a normal
// frame's star is, and with predictPeriodicError and a known wormPeriodSec
// the RA periodic error is learned afresh from the corrections.
void BeginGuidingCorrections();
// The lock has moved (a dither): what the corrections taught the periodic
// error's prediction no longer holds.
void RestartPeriodicErrorPrediction();

// With a prediction ready, what the worm will add to the RA error before
// the next frame is corrected with each frame (CorrectionRules::raFeedForward).

// With a wait of N s (lostStarWaitSec > 0), a frame whose star is not found,
// or is much fainter than before, is no reason to end guiding for N s: no
// pulse, the frame noted as lost, the caption "Star lost - waiting (12 s)",
// the reference (and so the box) left where the star was, and Ok. With 0
// a lost star ends guiding as below.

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

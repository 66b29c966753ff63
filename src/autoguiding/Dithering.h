#pragma once
// Dithering between the frames of a guided run (self-guided exposures, or
// exposures the guide camera guides, whether started for them by "AutoGuide"
// or guiding already from "Start Guiding"), when guidingPreferences.dither is
// on:
// the lock position moves to the pattern's next offset around where it was
// at the run's first dither, then guiding goes on frame after frame until
// the measured error has stayed below settlePixels for settleFrames frames
// in a row, or settleTimeoutSec has passed. The dither, the settling and a
// time-out go into the guide log.

#include "sequencer/GuidingLink.h"

namespace orvex {

// `firstOfRun` starts a new pattern around the present lock position;
// `onGuideCamera` tells the guide camera's run from a self-guided one.
// Ok when settled or timed out, and when a press cancelled the run
// (sequencer.cancelled tells); StarLost when the star was lost meanwhile
// (the Guiding Info window closed; for the guide camera, starLost set);
// PreconditionFailed when the camera went away (the link has said so).
// A self-guided dither reads its guiding frames where the exposures do and
// shows the finished frame again afterwards.
GuidingResult DitherBetweenFrames(bool firstOfRun, bool onGuideCamera);

}  // namespace orvex

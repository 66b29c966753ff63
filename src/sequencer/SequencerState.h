#pragma once
// The run state of the camera command: what one run of exposures, and the
// focus mode, keep between their steps. The camera command sets it up at
// its start; nothing of it is saved.

#include <cstdint>

#include "platform/Ui.h"

namespace orvex {

struct SequencerState {
    std::int32_t continuousActive = 0;   // the continuous loop goes on
    std::int32_t seriesLength = 1;       // numberOfExposures at the start of the run
    std::int32_t autoMerge = 0;          // more than one exposure was asked for
    std::int32_t cancelled = 0;          // the exposure in progress was cancelled or failed: no read
    std::int32_t selfGuidedThisRun = 0;  // a self-guided exposure was made in this run
    std::int32_t guideFrameCount = 0;    // guiding frames of the current self-guided exposure
    std::int32_t guideCameraEnded = 0;   // guide-camera guiding has ended in this command
    std::int32_t exposuresStarted = 0;   // passes begun in this run
    std::int32_t dithers = 0;            // dithers made in this run
    std::int32_t darkLoaded = 0;         // the automatic dark frame is cached in undoImage
    std::int32_t flatLoaded = 0;         // the automatic flat frame is cached in flatImage
    std::int32_t focusStop = 1;          // ends the focus mode loop
    // A key or mouse-button press that a plain dispatch of the timed loop
    // saw; the next PumpMessages cancels for it, so no press is lost.
    std::int32_t pressPending = 0;
    // The pointer shown before the camera command put up the wait cursor;
    // finishing a frame and the command's end put it back.
    CursorShape cursorBeforeWait = CursorShape::Arrow;
};

extern SequencerState sequencer;

// Back to the start-up values.
void ResetSequencerState();

}  // namespace orvex

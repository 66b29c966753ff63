/*
 * Pumps window messages during the sequencer's waits and turns a key or mouse-button press seen
 * among them into a cancel of the exposure in progress. DispatchPending only parks a press in
 * sequencer.pressPending. The next PumpMessages or PumpFor takes that parked press and acts on it,
 * so a press is acted on even when it arrived during a plain dispatch. PumpMessagesUntil repeats
 * PumpMessages in PUMP_SLICE_MS slices until its deadline.
 */
#include "sequencer/SequencerPump.h"

#include <algorithm>

#include "sequencer/GuidingLink.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "platform/Clock.h"
#include "platform/TransferWait.h"
#include "platform/Ui.h"
#include "platform/WaitPumping.h"
#include "sequencer/CameraCommand.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/SequencerState.h"

namespace orvex {
namespace {

// A press kept by a plain dispatch, taken once.
bool TakePendingPress() {
    // Reading the flag also clears it, so one parked press causes exactly one cancel.
    const bool pending = sequencer.pressPending != 0;
    sequencer.pressPending = 0;
    return pending;
}

// What a key or mouse-button press does to the exposure in progress.
void CancelExposure() {
    cameraDialog.numberOfExposures = 1;
    sequencer.cancelled = 1;
    sequencer.continuousActive = 0;
    cameraDialog.continuousMode = 0;
    SetGuidingFrameActive(false);
    SetGuideFrameShown(false);
    ui().Beep();
    ResetFocusWindow();
    if (guidingLoop.selfGuidingActive) guidingLink().CloseGuidingInfoWindow();
    SetSelfGuidingActive(false);
    cameraDialog.toggleGuideFrame = 0;
    cameraDialog.matchingDark = 0;
}

}  // namespace

bool PumpMessages() {
    const bool kept = TakePendingPress();
    // PumpUi runs first in this condition, so the pending messages are dispatched even when a
    // parked press has already decided the cancel.
    if (!PumpUi().Interrupted() && !kept) return false;
    CancelExposure();
    return true;
}

void DispatchPending() {
    if (PumpUi().Interrupted()) sequencer.pressPending = 1;
}

bool PumpFor(int seconds) {
    const std::int64_t deadline = ProgramNowMs() + std::int64_t{seconds} * 1000;
    const bool kept = TakePendingPress();
    // A parked press ends the wait before it starts; WaitPumping is not called then. Unlike
    // PumpMessages, this path does not run CancelExposure.
    if (!kept && !WaitPumping(deadline, PUMP_SLICE_MS)) return false;
    SetGuidingFrameActive(false);
    ui().Beep();
    return true;
}

bool PumpMessagesUntil(std::int64_t deadlineMs) {
    for (std::int64_t now = ProgramNowMs(); now < deadlineMs; now = ProgramNowMs()) {
        if (PumpMessages()) return true;
        // Sleeps to the next slice or to the deadline, whichever is earlier. With now 1000 and
        // deadline 1005, it waits until 1005 rather than 1010.
        ProgramWaitUntil(std::min(deadlineMs, now + PUMP_SLICE_MS));
    }
    return false;
}

}  // namespace orvex

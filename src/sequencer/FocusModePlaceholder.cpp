// PLACEHOLDER for the focus mode of Part 3.3, which is written elsewhere:
// only what the camera dialog needs to link and run. It starts as the focus
// mode does (focusStop cleared, nothing for minutes or values of 100 and
// more) and then only keeps the windows alive until Stop or a left button
// press, taking no exposures. It goes when the real RunFocusMode arrives.

#include "camera/ExposureSettings.h"
#include "imaging/DisplayState.h"
#include "platform/Ui.h"
#include "sequencer/FocusMode.h"
#include "sequencer/SequencerState.h"

namespace orvex {

void RunFocusMode() {
    sequencer.focusStop = 0;
    display.focusFrameDisplay = 0;
    if (exposure.exposureUnit == UNIT_MINUTES || exposure.exposureValue >= 100) return;
    while (!sequencer.focusStop)
        if (ui().PumpMessages().leftButtonPressed) sequencer.focusStop = 1;
}

}  // namespace orvex

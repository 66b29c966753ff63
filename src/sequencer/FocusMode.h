#pragma once
// The focus mode: the camera dialog's Start button runs repeated short
// exposures of the 128 x 128 focus window and shows each in the dialog,
// until Stop (sequencer.focusStop) or a left mouse-button press. The dialog
// stays open and live meanwhile.

#include <functional>

namespace orvex {

// Runs the focus mode (Part 3.3). Refuses, doing nothing, an exposure in
// minutes or of a value of 100 or more. Between frames: a beep, the focus
// pause dialog (DialogId::FocusPause) when pauseFocusExposures is set (any
// answer but Ok stops), and a second's settling when delayWhenFocussing is
// set. Each frame is read into mainImage (display.focusFrameDisplay set),
// written as the focus bitmap, and in auto-exposure mode adjusts the next
// exposure (AdjustFocusExposure).
void RunFocusMode();

// How the focus mode has the camera dialog it runs in redrawn: after each
// exposure (its "Max Value") and after each focus bitmap (the picture). The
// dialog installs it while it is open and removes it (an empty function)
// when it closes; without one nothing is redrawn.
void SetFocusDialogRefresh(std::function<void()> refresh);

}  // namespace orvex

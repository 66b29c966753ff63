#pragma once
// The focus mode: the camera dialog's Start button runs repeated short
// exposures of the 128 x 128 focus window and shows each in the dialog,
// until Stop (sequencer.focusStop) or a left mouse-button press. The dialog
// stays open and live meanwhile.

namespace orvex {

// Runs the focus mode. Refuses, doing nothing, an exposure in
// minutes or of a value of 100 or more. Between frames: a beep, the focus
// pause dialog (DialogId::FocusPause) when pauseFocusExposures is set (any
// answer but Ok stops), and a second's settling when delayWhenFocussing is
// set. Each frame is read into mainImage (display.focusFrameDisplay set),
// written as the focus bitmap, and in auto-exposure mode adjusts the next
// exposure (AdjustFocusExposure). After each exposure and each bitmap it
// has the camera dialog redrawn (RefreshCameraDialog).
void RunFocusMode();

}  // namespace orvex

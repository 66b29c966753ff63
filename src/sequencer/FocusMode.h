#pragma once
// The focus mode: the camera dialog's Start button runs repeated short
// exposures of the 128 x 128 focus window and shows each in the dialog,
// until Stop (sequencer.focusStop) or a left mouse-button press. The dialog
// stays open and live meanwhile.

namespace orvex {

void RunFocusMode();

}  // namespace orvex

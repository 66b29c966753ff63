#pragma once
// The camera command ("ORVEX K7 Camera Interface", Ctrl+Z): makes sure the
// camera is there, shows the camera dialog and runs the exposures it set
// up, then cleans up. Runs inside the command on the program's only thread;
// during its waits the windows stay alive, and a key or mouse-button press
// cancels the exposure in progress.

namespace orvex {

void RunCameraCommand();

// "Goto Guider" closes the camera dialog and opens the guide camera dialog,
// which lives above the sequencer: guiding installs it here. Until then the
// button only closes the dialog.
using GotoGuiderHook = void (*)();
void SetGotoGuiderHook(GotoGuiderHook hook);

// The guiding and focus window's corner back to its start (184, 65).
void ResetFocusWindow();

}  // namespace orvex

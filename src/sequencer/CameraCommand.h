#pragma once
// The camera command ("ORVEX K7 Camera Interface", Ctrl+Z): makes sure the
// camera is there, shows the camera dialog and runs the exposures it set
// up, then cleans up. Runs inside the command on the program's only thread;
// during its waits the windows stay alive, and a key or mouse-button press
// cancels the exposure in progress.

namespace orvex {

void RunCameraCommand();

// The guiding and focus window's corner back to its start (184, 65).
void ResetFocusWindow();

}  // namespace orvex

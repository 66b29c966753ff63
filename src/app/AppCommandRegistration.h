#pragma once
// Registers the main window's own logic commands: Pick Guide Star (21),
// Focus Frame Centre (25) and Default Focus Frame Centre (26). The window
// commands (Exit, Copy, the Stretch Display dialog) come from the main frame.

namespace orvex {

void RegisterAppCommands();

}  // namespace orvex

#pragma once
// Registers the guiding commands, "Start Auto-Guiding" (22) and "Start
// Guider Guiding" (890), and installs the guiding the camera command calls.

namespace orvex {

void RegisterAutoguidingCommands();

}  // namespace orvex

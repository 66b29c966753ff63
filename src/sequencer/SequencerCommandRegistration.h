#pragma once
// Registers the camera command: "ORVEX K7 Camera Interface" (12, Ctrl+Z).

namespace orvex {

void RegisterSequencerCommands();

}  // namespace orvex

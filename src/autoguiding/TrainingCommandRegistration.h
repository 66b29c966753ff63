#pragma once
// Registers the training command: "Train Auto-Guiding" (23). The guide
// camera's training runs from its dialog's "Train" button instead.

namespace orvex {

void RegisterTrainingCommands();

}  // namespace orvex

#pragma once
// Registers the Label command (8), which opens the Label dialog. Called
// where the main window registers its own commands.

namespace orvex {

void RegisterFileDialogs();

}  // namespace orvex

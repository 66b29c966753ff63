#pragma once
// Registers the stretch commands that open a parameter dialog: Normal (1),
// Power Law (2) and Non-Linear (117). Called where the main window registers
// its own commands.

namespace orvex {

void RegisterStretchDialogCommands();

}  // namespace orvex

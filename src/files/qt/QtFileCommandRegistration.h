#pragma once
// Registers the handlers of the Label command (8), which opens the Label
// dialog, and of Save as Tiff file (24334). Called where the main window
// registers its own commands.

namespace orvex {

void RegisterLabelAndTiffCommands();

}  // namespace orvex

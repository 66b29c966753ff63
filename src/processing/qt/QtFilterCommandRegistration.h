#pragma once
// Registers the two Filters commands that open a dialog: Unsharp masking
// (106) and Median Filter (3). Called where the main window registers its
// own commands.

namespace orvex {

void RegisterFilterDialogCommands();

}  // namespace orvex

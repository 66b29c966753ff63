#pragma once
// Registers the Merging menu: Subtract Image (110), Apply Flat Field (115),
// Merge (111) and Average with another Image file (123), and installs the
// merge window. Called where the main window registers its own commands.

#include "processing/qt/MergeDialog.h"

class QWidget;

namespace orvex {

// `owner` is the window the merge window stays in front of (the main
// frame); without one, the main frame is found.
void RegisterMergeCommands(QWidget* owner = nullptr);

// The installed merge window (tests look at its dialog).
MergeDialogWindow& InstalledMergeWindow();

}  // namespace orvex

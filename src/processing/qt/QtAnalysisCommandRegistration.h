#pragma once
// Registers the analysis commands, Histogram (6), 3-D Intensity Plot (15)
// and Intensity Plot of Current Row (16), and installs their windows
// (THistDialog, T3DDialog, TRowDialog) for the logic to open. Called where
// the main window registers its own commands, after the main window exists.

namespace orvex {

void RegisterAnalysisCommands();

}  // namespace orvex

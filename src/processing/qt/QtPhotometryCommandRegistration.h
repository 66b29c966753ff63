#pragma once
// Registers Photometry of Image (14) and installs the PHOTOMETRY window that
// the photometry logic opens. Called where the main window registers its own
// commands.

#include "processing/qt/PhotometryDialog.h"

namespace orvex {

void RegisterPhotometryCommands();

// The installed window (for tests and the pointer code's callers).
PhotometryDialogWindow& PhotometryWindow();

}  // namespace orvex

#pragma once
// The processing dialogs: installs the windows the processing logic opens
// (merge, PHOTOMETRY, histogram, 3-D plot, row profile) and registers the
// commands that open a parameter dialog: Normal (1), Power Law (2) and
// Non-Linear (117) Stretch, Unsharp masking (106) and Median Filter (3).
// Called where the main window registers its own commands, after the main
// window exists.

#include "processing/qt/MergeDialog.h"
#include "processing/qt/PhotometryDialog.h"

class QWidget;

namespace orvex {

// `owner` is the window the merge window stays in front of (the main
// frame); without one, the main frame is found.
void RegisterProcessingDialogs(QWidget* owner = nullptr);

// The installed windows (tests look at their dialogs).
MergeDialogWindow& InstalledMergeWindow();
PhotometryDialogWindow& PhotometryWindow();

}  // namespace orvex

#pragma once
// Where the modeless tool windows first appear: beside the main window, not
// over the picture the user is about to click on.

class QWidget;

namespace orvex {

// The main frame, which owns the tool windows so that they stay above it
// and go with it; the active window while there is no main frame.
QWidget* ToolWindowOwner();

// Moves `window` (not yet shown) just right of its owner's frame, kept on
// the owner's screen; where the screen is too narrow it overlaps the
// owner's right edge instead. Does nothing for a window without an owner.
void PlaceBesideOwner(QWidget* window);

}  // namespace orvex

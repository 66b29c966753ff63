#pragma once
// Where the modeless tool windows first appear: beside the main window, not
// over the picture the user is about to click on.

class QWidget;

namespace orvex {

// Moves `window` (not yet shown) just right of its owner's frame, kept on
// the owner's screen; where the screen is too narrow it overlaps the
// owner's right edge instead. Does nothing for a window without an owner.
void PlaceBesideOwner(QWidget* window);

}  // namespace orvex

#pragma once
// Where windows first appear: tool windows beside the main window, not over
// the picture the user is about to click on nor over each other; message
// boxes over the window they belong to.

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace orvex {

// The main frame, which owns the tool windows so that they stay above it
// and go with it; the active window while there is no main frame.
QWidget* ToolWindowOwner();

// The place for a window of `size` (frame included) on the screen area
// `available`: the first free spot right of `owner`, top down, then column
// by column further right; then left of it; then below it. Free means
// inside `available` and clear of `owner` and of every rectangle in
// `taken`. Where no spot is free, right of the owner (overlapping its edge
// when the screen is too narrow), moved down a step for each taken window.
QRect ToolWindowSpot(const QRect& owner, const QSize& size, const QRect& available, const QList<QRect>& taken);

// Moves `window` (not yet shown) to ToolWindowSpot beside its owner, clear
// of the owner's other visible windows. Does nothing for a window without
// an owner.
void PlaceBesideOwner(QWidget* window);

// Moves `window` so that it is centred over `over` (kept on its screen);
// without `over`, over the main frame.
void CentreOver(QWidget* window, const QWidget* over);

}  // namespace orvex

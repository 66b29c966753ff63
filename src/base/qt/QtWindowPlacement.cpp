/*
 * Chooses where windows first appear. PlaceBesideOwner measures the window with a frame like its
 * owner's and collects the owner's other visible windows. It then asks ToolWindowSpot for a place.
 * ToolWindowSpot tries candidate left and top edges from Starts and tests each with IsFree,
 * falling back to a cascaded spot that ClampTo keeps on the screen. CentreOver centres a window
 * over another and clamps it the same way.
 */
#include "base/qt/QtWindowPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace orvex {

namespace {
constexpr int GAP = 8;          // pixels between neighbouring windows
constexpr int CASCADE_STEP = 30;

bool IsFree(const QRect& spot, const QRect& owner, const QRect& available, const QList<QRect>& taken) {
    // The whole spot must lie inside available, and it may overlap neither the owner nor any taken
    // rectangle.
    if (!available.contains(spot) || spot.intersects(owner)) return false;
    return std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return spot.intersects(r); });
}

// Candidate edges: where the owner starts and just past each taken window.
std::vector<int> Starts(int ownerStart, const QList<QRect>& taken, bool horizontal) {
    std::vector<int> starts{ownerStart};
    // QRect::right() is inclusive, so right() + 1 is the first pixel past a window; a window
    // spanning x 100..299 gives the edge 308.
    for (const QRect& r : taken) starts.push_back((horizontal ? r.right() : r.bottom()) + 1 + GAP);
    std::sort(starts.begin(), starts.end());
    // Sorted and deduplicated, so each edge is tried once, nearest first.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

QRect ClampTo(QRect spot, const QRect& available) {
    // When the spot fits, it is pulled inside: on 0..1919, a spot 400 wide at left 1700 moves to
    // 1520. When it is wider, the outer max keeps its left edge on the area.
    spot.moveLeft(std::max(available.left(), std::min(spot.left(), available.right() + 1 - spot.width())));
    spot.moveTop(std::max(available.top(), std::min(spot.top(), available.bottom() + 1 - spot.height())));
    return spot;
}

QList<QRect> VisibleWindowsOf(const QWidget* owner, const QWidget* except) {
    QList<QRect> taken;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == except || other == owner || !other->isVisible()) continue;
        // Only windows whose parent belongs to the owner's window count; unrelated top-level
        // windows may be covered.
        if (other->parentWidget() && other->parentWidget()->window() == owner) taken.append(other->frameGeometry());
    }
    return taken;
}
}  // namespace

QWidget* ToolWindowOwner() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The first QMainWindow among the top-level widgets wins.
        if (qobject_cast<QMainWindow*>(window)) return window;
    }
    return QApplication::activeWindow();
}

QRect ToolWindowSpot(const QRect& owner, const QSize& size, const QRect& available, const QList<QRect>& taken) {
    const int right = owner.right() + 1 + GAP;
    // Right of the owner, column by column, each column top down.
    for (int x : Starts(right, taken, true)) {
        // Edges left of this would overlap the owner, so the right-hand pass skips them.
        if (x < right) continue;
        for (int y : Starts(owner.top(), taken, false)) {
            const QRect spot(QPoint(x, y), size);
            if (IsFree(spot, owner, available, taken)) return spot;
        }
    }
    // Left of it, then below it.
    for (int y : Starts(owner.top(), taken, false)) {
        // The window's right edge stays GAP pixels left of the owner.
        const QRect spot(QPoint(owner.left() - GAP - size.width(), y), size);
        if (IsFree(spot, owner, available, taken)) return spot;
    }
    for (int x : Starts(owner.left(), taken, true)) {
        const QRect spot(QPoint(x, owner.bottom() + 1 + GAP), size);
        if (IsFree(spot, owner, available, taken)) return spot;
    }
    // Three taken windows push the fallback down 90 pixels, and ClampTo then pulls it back onto
    // the screen if needed.
    const int step = CASCADE_STEP * static_cast<int>(taken.size());
    return ClampTo(QRect(QPoint(right, owner.top() + step), size), available);
}

void PlaceBesideOwner(QWidget* window) {
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner) return;
    window->adjustSize();
    // The window manager adds a frame once the window is shown; leave room
    // for one like the owner's.
    const QSize frame = owner->frameGeometry().size() - owner->geometry().size();
    const QSize size = window->size() + frame;
    const QScreen* screen = owner->screen();
    // Without a screen, a very large area lets every spot pass the screen test.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 20, 1 << 20));
    const QRect spot = ToolWindowSpot(owner->frameGeometry(), size, available, VisibleWindowsOf(owner, window));
    window->move(spot.topLeft());
}

void CentreOver(QWidget* window, const QWidget* over) {
    if (!over) over = ToolWindowOwner();
    // Nothing moves when there is nothing to centre over, or when the window would be centred over
    // itself.
    if (!over || over == window) return;
    QRect spot(QPoint(0, 0), window->frameGeometry().size());
    spot.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) spot = ClampTo(spot, screen->availableGeometry());
    window->move(spot.topLeft());
}

}  // namespace orvex

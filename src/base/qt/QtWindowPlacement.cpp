#include "base/qt/QtWindowPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace orvex {

namespace {
constexpr int GAP = 8;  // pixels between the main window and the tool window
}  // namespace

QWidget* ToolWindowOwner() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window)) return window;
    }
    return QApplication::activeWindow();
}

void PlaceBesideOwner(QWidget* window) {
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner) return;
    window->adjustSize();
    const QRect frame = owner->frameGeometry();
    QPoint at(frame.right() + 1 + GAP, frame.top());
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - window->width())));
        at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - window->height())));
    }
    window->move(at);
}

}  // namespace orvex

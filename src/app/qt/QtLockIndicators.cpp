/*
 * Puts three sunken fields on the right of a status bar and keeps them in line with the keyboard.
 * An application-wide event filter reads the lock states again on activation and on each key press
 * or release, then rewrites all three texts. Overtype is kept here alone and flipped by Insert.
 * Caps and num come from KeyboardLockStates and read as off when it reports nothing.
 */
#include "app/qt/QtLockIndicators.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "app/qt/KeyboardLockStates.h"

namespace orvex {
namespace {

QLabel* MakeField(QStatusBar* statusBar, const QString& widest) {
    auto* field = new QLabel(statusBar);
    field->setAlignment(Qt::AlignCenter);
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    // The width fits the widest text plus 10 pixels, so a field keeps its size as its text comes
    // and goes.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(widest) + 10);
    statusBar->addPermanentWidget(field);
    return field;
}

}  // namespace

QtLockIndicators::QtLockIndicators(QStatusBar* statusBar)
    : QObject(statusBar),
      capsField_(MakeField(statusBar, QStringLiteral("CAPS"))),
      numField_(MakeField(statusBar, QStringLiteral("NUM"))),
      overtypeField_(MakeField(statusBar, QStringLiteral("OVR"))) {
    capsField_->setObjectName(QStringLiteral("capsIndicator"));
    numField_->setObjectName(QStringLiteral("numIndicator"));
    overtypeField_->setObjectName(QStringLiteral("overtypeIndicator"));
    qApp->installEventFilter(this);
    ReadLockStates();
    Show();
}

QtLockIndicators::~QtLockIndicators() { qApp->removeEventFilter(this); }

bool QtLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationActivate) {
        // A lock may have changed while another program had the keyboard.
        ReadLockStates();
        Show();
    } else if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType()) {
        // A key event reaches several objects on its way; look at it once, at
        // the window it was sent to.
        QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        // With no focus widget the active window stands in; with neither, the receiver is null and
        // no object matches.
        if (watched == receiver) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only Insert with no modifier, or with just the keypad flag, toggles overtype;
            // Shift+Insert or Ctrl+Insert leave it as it is.
            if (type == QEvent::KeyPress && key->key() == Qt::Key_Insert && !(key->modifiers() & ~Qt::KeypadModifier))
                overtype_ = !overtype_;
            ReadLockStates();
            Show();
        }
    }
    // The filter never consumes the event; it always goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

void QtLockIndicators::ReadLockStates() {
    const std::optional<LockStates> states = KeyboardLockStates();
    caps_ = states && states->caps;
    num_ = states && states->num;
}

void QtLockIndicators::Show() {
    capsField_->setText(caps_ ? QStringLiteral("CAPS") : QString());
    numField_->setText(num_ ? QStringLiteral("NUM") : QString());
    overtypeField_->setText(overtype_ ? QStringLiteral("OVR") : QString());
}

}  // namespace orvex

#include "app/qt/QtLockIndicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace orvex {
namespace {

QLabel* MakeField(QStatusBar* statusBar, const QString& widest) {
    auto* field = new QLabel(statusBar);
    field->setAlignment(Qt::AlignCenter);
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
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
    Show();
}

QtLockIndicators::~QtLockIndicators() { qApp->removeEventFilter(this); }

bool QtLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches several objects on its way; look at it once, at
    // the window it was sent to.
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == receiver) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const QString text = key->text();
        if (key->key() == Qt::Key_Insert && !(key->modifiers() & ~Qt::KeypadModifier)) {
            overtype_ = !overtype_;
        } else if (text.size() == 1 && text[0].isLetter() && text[0].toUpper() != text[0].toLower()) {
            caps_ = text[0].isUpper() != shift;
        } else if (key->modifiers() & Qt::KeypadModifier) {
            if (text.size() == 1 && text[0].isDigit()) num_ = true;
            else if (key->key() >= Qt::Key_Home && key->key() <= Qt::Key_PageDown) num_ = false;
        }
        Show();
    }
    return QObject::eventFilter(watched, event);
}

void QtLockIndicators::Show() {
    capsField_->setText(caps_ ? QStringLiteral("CAPS") : QString());
    numField_->setText(num_ ? QStringLiteral("NUM") : QString());
    overtypeField_->setText(overtype_ ? QStringLiteral("OVR") : QString());
}

}  // namespace orvex

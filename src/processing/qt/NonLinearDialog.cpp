/*
 * Builds the modal Non-Linear Stretch dialog and runs it from CmdNonLinearStretch. A small scroll
 * bar acts only as a pair of arrows: they step power_ between 2 and NON_LINEAR_MAX_POWER and write
 * it into an editable field. On OK the typed text is checked; a valid value is taken as the power,
 * and an invalid one resets the field to the default and keeps the dialog open. Once accepted, the
 * stretch runs with Power().
 */
#include "processing/qt/NonLinearDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "platform/Ui.h"
#include "processing/StretchCommands.h"

namespace orvex {
namespace {

// The arrows stop at 2, but a typed 1 is still accepted by Ok.
constexpr int ARROW_MIN_POWER = 2;
// The arrows bar only reports its arrows: its thumb stays in the middle.
constexpr int ARROW_RANGE = 100;
constexpr int ARROW_REST = 50;

}  // namespace

TNonLiniarDialog::TNonLiniarDialog(QWidget* owner)
    : QDialog(owner),
      shown_(new QLineEdit(QString::number(NON_LINEAR_DEFAULT_POWER), this)),
      arrows_(new QScrollBar(Qt::Horizontal, this)) {
    setWindowTitle(QStringLiteral("Non-Linear Stretch"));
    shown_->setObjectName(IdName(102));
    shown_->setMaximumWidth(48);
    arrows_->setObjectName(IdName(213));
    arrows_->setContextMenuPolicy(Qt::NoContextMenu);  // its "Scroll here" would bypass P
    arrows_->setRange(0, ARROW_RANGE);
    arrows_->setValue(ARROW_REST);
    arrows_->setMaximumWidth(48);
    // actionTriggered reports arrow, page and drag actions before they settle. Arrow handles each
    // one and then puts the thumb back.
    connect(arrows_, &QScrollBar::actionTriggered, this, &TNonLiniarDialog::Arrow);

    auto* note = new QLabel(QStringLiteral("This stretch works well for images of nebulae. First use the stretch "
                                           "that removes the background."),
                            this);
    note->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Non-Linear Power"), this));
    row->addWidget(arrows_);
    row->addWidget(shown_);
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(note);
    AddOkCancelHelpRow(this, column, "HALVEX - NonLiniar Filter", "Use controls to vary the Power from 2 to 50",
                       [this] { Ok(); });
    setMinimumWidth(300);
}

void TNonLiniarDialog::Arrow(int action) {
    // The bounds are checked before stepping, so the power never leaves 2..NON_LINEAR_MAX_POWER
    // through the arrows.
    if (action == QAbstractSlider::SliderSingleStepSub && power_ > ARROW_MIN_POWER) --power_;
    if (action == QAbstractSlider::SliderSingleStepAdd && power_ < NON_LINEAR_MAX_POWER) ++power_;
    // Only arrow steps change the text; page clicks and drags leave the power alone and are simply
    // undone by the reset below.
    if (action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderSingleStepAdd) {
        shown_->setText(QString::number(power_));
    }
    // The reset is made with signals blocked so the move back does not report a change of its own.
    // Keeping the thumb at the middle, away from either end, leaves both arrows able to move it.
    QSignalBlocker block(arrows_);
    arrows_->setSliderPosition(ARROW_REST);
    arrows_->setValue(ARROW_REST);
}

void TNonLiniarDialog::Ok() {
    bool isNumber = false;
    // The trimmed text must parse as an unsigned number. An empty field, letters or a minus sign
    // fail, and so does any value outside 1..NON_LINEAR_MAX_POWER.
    unsigned typed = shown_->text().trimmed().toUInt(&isNumber);
    if (isNumber && typed >= 1 && typed <= NON_LINEAR_MAX_POWER) {
        power_ = static_cast<int>(typed);
        accept();
        return;
    }
    // An invalid entry is replaced by the default and shown, and accept is not called, so the user
    // can try again.
    power_ = NON_LINEAR_DEFAULT_POWER;
    shown_->setText(QString::number(power_));
}

void CmdNonLinearStretch(QWidget* owner) {
    TNonLiniarDialog dialog(owner);
    // Cancel, Esc or the close box leave the image untouched.
    if (dialog.exec() != QDialog::Accepted) return;
    // The main window is repainted before the stretch. ApplyStretchTable repaints it again once
    // the image has been mapped.
    ui().RepaintMainWindow();
    RunNonLinearStretch(dialog.Power());
}

}  // namespace orvex

/*
 * Runs the Power Law Stretch command with a modal dialog whose scroll bar arrows step gamma by
 * 0.1. The bar's thumb only pictures gamma_. Each action the bar reports goes to Scroll, which
 * applies arrow steps to gamma_ and then puts the thumb back at gamma times ten, overriding the
 * bar's own move.
 */
#include "processing/qt/PowerDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdio>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "platform/Ui.h"
#include "processing/StretchCommands.h"

namespace orvex {
namespace {

constexpr double GAMMA_STEP = 0.1;
constexpr double GAMMA_LOWEST_STEPPABLE = 0.2;  // steps down only from above this
constexpr double GAMMA_MAX = 3.0;

constexpr const char* HELP_TEXT =
    "Use controls to vary power from 0.1 to 3.0, where powers greater than 1 will increase contrast, and powers "
    "less than 1 will reduce contrast.";

}  // namespace

TPowerDialog::TPowerDialog(QWidget* owner)
    : QDialog(owner), shown_(new QLineEdit(QStringLiteral("1.0"), this)), bar_(new QScrollBar(Qt::Horizontal, this)) {
    setWindowTitle(QStringLiteral("Power Law Stretch"));
    shown_->setObjectName(IdName(102));
    shown_->setReadOnly(true);
    shown_->setMaximumWidth(48);
    bar_->setObjectName(IdName(101));
    bar_->setContextMenuPolicy(Qt::NoContextMenu);  // its "Scroll here" would bypass g
    // Thumb positions 1..30 stand for gamma 0.1..3.0 times ten.
    bar_->setRange(1, 30);
    bar_->setMinimumWidth(160);
    connect(bar_, &QScrollBar::actionTriggered, this, &TPowerDialog::Scroll);

    auto* row = new QHBoxLayout;
    row->addWidget(shown_);
    row->addWidget(bar_, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    AddOkCancelHelpRow(this, column, "HALVEX - Power Law Stretch", HELP_TEXT);
    ShowThumb();
}

void TPowerDialog::Scroll(int action) {
    bool down = action == QAbstractSlider::SliderSingleStepSub;
    bool up = action == QAbstractSlider::SliderSingleStepAdd;
    if (down || up) {
        // Steps down only while gamma_ is above 0.2 and up only while it is below 3.0, so it stays
        // near 0.1..3.0; the edit shows it rounded to one decimal.
        if (down && gamma_ > GAMMA_LOWEST_STEPPABLE) gamma_ = gamma_ - GAMMA_STEP;
        if (up && gamma_ < GAMMA_MAX) gamma_ = gamma_ + GAMMA_STEP;
        char text[32];
        std::snprintf(text, sizeof text, "%1.1f", gamma_);
        shown_->setText(QString::fromLatin1(text));
    }
    // Every other action leaves the thumb where the last step put it.
    ShowThumb();
}

void TPowerDialog::ShowThumb() {
    // The thumb is gamma in truncated tenths: gamma 1.5 puts it at 15.
    int thumb = static_cast<int>(gamma_ * 10);
    // Setting the position while the bar is reporting an action makes this the position Qt settles
    // on; blocking signals keeps these moves from being reported again.
    QSignalBlocker block(bar_);
    bar_->setSliderPosition(thumb);
    bar_->setValue(thumb);
}

void CmdPowerLawStretch(QWidget* owner) {
    TPowerDialog dialog(owner);
    if (dialog.exec() != QDialog::Accepted) return;
    // The main window is repainted before the stretch runs with the gamma that was stepped.
    ui().RepaintMainWindow();
    RunPowerStretch(dialog.Gamma());
}

}  // namespace orvex

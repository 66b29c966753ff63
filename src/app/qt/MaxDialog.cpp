/*
 * A modeless dialog whose scroll bar and read-only field show the stored display stretch power,
 * and whose check box shows whether the stretch is on. The controls keep no state of their own.
 * Each scroll action or click writes the shared display state or sends a command, then Refresh
 * reads that state back into the controls and asks the main window to redisplay.
 */
#include "app/qt/MaxDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "base/Commands.h"
#include "base/qt/QtControlIds.h"
#include "imaging/DisplayState.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

constexpr int ID_POWER_BAR = 21005;
constexpr int ID_POWER_EDIT = 21006;
constexpr int ID_ACTIVATE = 21002;
constexpr int ID_CLOSE = 1;

// The stored power is a double and is shown cut to an int, so 7.9 shows as 7.
int PowerShown() { return static_cast<int>(display.displayStretchPower); }

}  // namespace

TMaxDialog::TMaxDialog(QWidget* parent, CommandSender sendToMainWindow)
    : QDialog(parent),
      send_(std::move(sendToMainWindow)),
      powerBar_(new QScrollBar(Qt::Horizontal, this)),
      powerEdit_(new QLineEdit(this)),
      activate_(new QCheckBox(QStringLiteral("Activate"), this)) {
    setWindowTitle(QStringLiteral("Stretch Display"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    powerBar_->setObjectName(IdName(ID_POWER_BAR));
    powerBar_->setRange(STRETCH_POWER_MIN, STRETCH_POWER_MAX);
    powerBar_->setMinimumWidth(200);
    // Qt's scroll bars turn the arrow keys round; Left is a line left here,
    // like the bar's left arrow.
    powerBar_->setInvertedControls(false);
    powerEdit_->setObjectName(IdName(ID_POWER_EDIT));
    powerEdit_->setReadOnly(true);  // shows the power; the scroll bar sets it
    powerEdit_->setMaximumWidth(48);
    activate_->setObjectName(IdName(ID_ACTIVATE));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(IdName(ID_CLOSE));
    // Not auto-default, so Enter in the dialog does not press Close.
    close->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Stretch Display Power "), this), 0, 0);
    grid->addWidget(powerEdit_, 0, 1);
    grid->addWidget(powerBar_, 1, 0, 1, 2);
    grid->addWidget(activate_, 2, 0);
    grid->addWidget(close, 2, 1);

    connect(powerBar_, &QScrollBar::actionTriggered, this, &TMaxDialog::ScrollAction);
    connect(activate_, &QCheckBox::clicked, this, &TMaxDialog::ActivateClicked);
    // Close goes through accept, so only Esc takes the reject path with its cursor reset and
    // repaint.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TMaxDialog::Refresh() {
    // The blockers keep the bar and the box from emitting signals while they are set from the
    // stored state.
    const QSignalBlocker blockBar(powerBar_);
    const QSignalBlocker blockCheck(activate_);
    powerEdit_->setText(QString::number(PowerShown()));
    powerBar_->setRange(STRETCH_POWER_MIN, STRETCH_POWER_MAX);
    // Both the position and the value are set, since they differ during a drag; either way the bar
    // ends at the stored power.
    powerBar_->setSliderPosition(PowerShown());
    powerBar_->setValue(PowerShown());
    activate_->setChecked(display.displayStretch != 0);
    send_(CM_REFRESH_DISPLAY);
}

// Runs before the scroll bar moves itself; the position set here is the
// one it ends up with.
void TMaxDialog::ScrollAction(int action) {
    double power = display.displayStretchPower;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            // Steps stop at the ends: at 2 a step left keeps 2, and at 49 a step right gives 50.
            if (power > STRETCH_POWER_MIN) power -= 1;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            if (power < STRETCH_POWER_MAX) power += 1;
            break;
        case QAbstractSlider::SliderPageStepSub: power = STRETCH_POWER_MIN; break;
        case QAbstractSlider::SliderPageStepAdd: power = STRETCH_POWER_MAX; break;
        // A drag reads the bar's own position, which the bar's range holds within 2..50.
        case QAbstractSlider::SliderMove: power = powerBar_->sliderPosition(); break;
        default: break;  // Home and End keys: the power stays
    }
    SetDisplayStretchPower(power);
    Refresh();
}

void TMaxDialog::ActivateClicked() {
    // The click's own check state is not used: the command toggles the stored stretch and Refresh
    // sets the box from it.
    send_(CM_TOGGLE_DISPLAY_STRETCH);
    Refresh();
}

void TMaxDialog::reject() {
    ui().SetCursor(CursorShape::Arrow);
    QDialog::reject();  // closes; the dialog deletes itself
    ui().RepaintMainWindow();
}

void TMaxDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Reads the shared state again on every show, so the dialog matches any change made while it
    // was hidden.
    Refresh();
}

}  // namespace orvex

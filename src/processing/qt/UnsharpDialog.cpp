/*
 * Builds the modal unsharp-mask dialog from two arrow rows, each bound to a filterParameters field
 * and its limits. After a step, each row calls ShowValues so that both edits show the fields
 * again. The edits start out showing 3 and 1.
 */
#include "processing/qt/UnsharpDialog.h"

#include <QLineEdit>
#include <QGridLayout>
#include <QVBoxLayout>

#include "base/qt/DialogControls.h"
#include "processing/FilterCommands.h"
#include "processing/UnsharpMask.h"
#include "processing/qt/QtFilterArrows.h"

namespace orvex {

namespace {
constexpr const char* HELP_TITLE = "Halvex - Power Stretch";
constexpr const char* HELP_TEXT = "Use controls to vary the radius from 1 to 7, and the power from 1 to 7.";
}  // namespace

TUnsharpDialog::TUnsharpDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Unsharp Mask Filter"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* rows = new QGridLayout;
    column->addLayout(rows);
    // One callback serves both rows, since ShowValues rewrites both edits.
    const auto show = [this] { ShowValues(); };
    radiusEdit_ = AddFilterArrowRow(this, rows, QStringLiteral("Radius"), 103, 101, &filterParameters.unsharpRadius,
                                    UNSHARP_RADIUS_MIN, UNSHARP_RADIUS_MAX, show);
    powerEdit_ = AddFilterArrowRow(this, rows, QStringLiteral("Power"), 104, 102, &filterParameters.unsharpPower,
                                   UNSHARP_POWER_MIN, UNSHARP_POWER_MAX, show);
    AddOkCancelHelpRow(this, column, HELP_TITLE, HELP_TEXT);
    radiusEdit_->setText(QStringLiteral("3"));
    powerEdit_->setText(QStringLiteral("1"));
}

// Reads filterParameters afresh, so it shows whatever the arrows last stored there.
void TUnsharpDialog::ShowValues() {
    radiusEdit_->setText(QString::number(filterParameters.unsharpRadius));
    powerEdit_->setText(QString::number(filterParameters.unsharpPower));
}

}  // namespace orvex

/*
 * Builds the modal Median Filter dialog. Each of its two arrow rows steps one field of
 * filterParameters within its bounds, then calls back to rewrite its own edit. OK, Cancel and Help
 * sit on a shared row below.
 */
#include "processing/qt/MedianDialog.h"

#include <QLineEdit>
#include <QGridLayout>
#include <QVBoxLayout>

#include "base/qt/DialogControls.h"
#include "processing/FilterCommands.h"
#include "processing/MedianFilter.h"
#include "processing/qt/QtFilterArrows.h"

namespace orvex {

namespace {
constexpr const char* HELP_TITLE = "HALVEX - Median Filter";
constexpr const char* HELP_TEXT = "Use controls to vary the radius from 1 to 3, and the power from 0.1 to 1.";
}  // namespace

TMedianDialog::TMedianDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Median Filter"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* rows = new QGridLayout;
    column->addLayout(rows);
    // Each pair of arrows rewrites only its own edit: the Power edit keeps its
    // starting ".6" until its own arrows are used.
    radiusEdit_ = AddFilterArrowRow(this, rows, QStringLiteral("Radius"), 101, 103, &filterParameters.medianRadius,
                                    MEDIAN_RADIUS_MIN, MEDIAN_RADIUS_MAX, [this] { ShowRadius(); });
    // The power is stored in tenths, bounded by MEDIAN_POWER_MIN and MEDIAN_POWER_MAX, and turned
    // into a fraction only for display.
    powerEdit_ = AddFilterArrowRow(this, rows, QStringLiteral("Power"), 102, 104,
                                   &filterParameters.medianPowerTenths, MEDIAN_POWER_MIN, MEDIAN_POWER_MAX,
                                   [this] { ShowPower(); });
    AddOkCancelHelpRow(this, column, HELP_TITLE, HELP_TEXT);
    // The edits' starting texts are fixed here and are not read from filterParameters, so they may
    // differ from the stored values until the arrows are used.
    radiusEdit_->setText(QStringLiteral("1"));
    powerEdit_->setText(QStringLiteral(".6"));
}

void TMedianDialog::ShowRadius() { radiusEdit_->setText(QString::number(filterParameters.medianRadius)); }

void TMedianDialog::ShowPower() {
    // The %1.1f format writes a leading digit, so once the power arrows are used the edit shows a
    // form like "0.6" rather than the starting ".6".
    powerEdit_->setText(QString::asprintf("%1.1f", static_cast<double>(MedianPower(filterParameters.medianPowerTenths))));
}

}  // namespace orvex

/*
 * Shows, in a modeless window, the intensity profile of a row of mainImage, averaged over a chosen
 * number of rows. The top DRAWING_BOTTOM pixels hold the plot. Below them sit the row number, the
 * rows-to-average count with its two arrows, and the Finished and Help buttons. The arrows ask the
 * logic to change rowProfile, and Refresh shows the new numbers and invalidates only the plot
 * area. paintEvent rebuilds the plot from the image on every paint.
 */
#include "processing/qt/RowProfileDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"
#include "processing/qt/QtPlotPainting.h"

namespace orvex {
namespace {

constexpr const char* HELP_TITLE = "HALVEX - Intensity Profile";
constexpr const char* HELP_TEXT =
    "Select the row you wish to see an intensity plot of by pressing the left mouse button.You can also see an "
    "average of multiple rows by adjusting the Row counter.";

// The window leaves a 4-pixel border past the profile box on both axes.
constexpr int DRAWING_BOTTOM = 204;  // the profile box ends at y = 200
constexpr int DRAWING_RIGHT = 524;   // and at x = 520

QLineEdit* ShownNumber(QWidget* dialog, int id) {
    QLineEdit* edit = MakeShowOnlyEdit(dialog, id);
    edit->setMaximumWidth(60);
    return edit;
}

QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const QString& name) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setObjectName(name);
    return arrow;
}

}  // namespace

TRowDialog::TRowDialog(QWidget* owner)
    : QDialog(owner), rowShown_(ShownNumber(this, 101)), rowsToAverageShown_(ShownNumber(this, 103)) {
    setWindowTitle(QStringLiteral("INTENSITY PROFILE OF ONE OR MORE ROWS"));
    setModal(false);

    // The scroll bar's two arrows, in the house style of arrow pairs.
    auto* bar = new QWidget(this);
    // The arrows sit in a widget named after the scroll bar they stand for, and are named
    // id102Left and id102Right.
    bar->setObjectName(QStringLiteral("id102"));
    QToolButton* fewer = Arrow(bar, Qt::LeftArrow, QStringLiteral("id102Left"));
    QToolButton* more = Arrow(bar, Qt::RightArrow, QStringLiteral("id102Right"));
    auto* arrows = new QHBoxLayout(bar);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(fewer);
    arrows->addWidget(more);
    // Each arrow asks the logic to change the count, then shows the new numbers and plot; the
    // limits on the count are kept by the logic.
    connect(fewer, &QToolButton::clicked, this, [this] {
        FewerRowsToAverage();
        Refresh();
    });
    connect(more, &QToolButton::clicked, this, [this] {
        MoreRowsToAverage();
        Refresh();
    });

    auto* finished = new QPushButton(QStringLiteral("Finished"), this);
    finished->setObjectName(QStringLiteral("id2"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("id9"));
    connect(finished, &QPushButton::clicked, this, &TRowDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ui().MessageBox(HELP_TITLE, HELP_TEXT); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Row"), this));
    controls->addWidget(rowShown_);
    controls->addSpacing(16);
    controls->addWidget(new QLabel(QStringLiteral("Rows to Average"), this));
    controls->addWidget(rowsToAverageShown_);
    controls->addWidget(bar);
    controls->addStretch();
    controls->addWidget(finished);
    controls->addWidget(help);
    auto* column = new QVBoxLayout(this);
    // The top margin pushes the controls below the plot area.
    column->setContentsMargins(8, DRAWING_BOTTOM, 8, 8);
    column->addLayout(controls);
    setMinimumWidth(DRAWING_RIGHT + 4);
    Refresh();
}

void TRowDialog::reject() {
    FinishRowPlot();
    QDialog::reject();
}

void TRowDialog::Refresh() {
    rowShown_->setText(QString::number(rowProfile.profileRow));
    rowsToAverageShown_->setText(QString::number(rowProfile.rowsToAverage));
    // Only the plot area is invalidated; paintEvent then rebuilds the profile from the current row
    // settings.
    update(0, 0, DRAWING_RIGHT, DRAWING_BOTTOM);
}

void TRowDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    RowProfilePlot plot;
    // If the build fails, the last good profile stays on show; before the first success nothing is
    // drawn.
    if (BuildRowProfile(images.mainImage.data(), plot)) shownProfile_ = plot;
    if (!shownProfile_) return;
    QPainter painter(this);
    DrawWhiteBox(painter, shownProfile_->frameTopLeft, shownProfile_->frameBottomRight);
    QPolygon line;
    // Reserves room for the start point and one point per column.
    line.reserve(PROFILE_COLUMNS + 1);
    line << QPoint(shownProfile_->start.x, shownProfile_->start.y);
    for (const PlotPoint& point : shownProfile_->points) line << QPoint(point.x, point.y);
    // A one-pixel cosmetic gray pen traces the start and then each point in order.
    painter.setPen(QPen(ToQColor(PLOT_GRAY), 0));
    painter.drawPolyline(line);
}

}  // namespace orvex

/*
 * Shows a modeless window that draws the image's high-byte histogram, rebuilt from
 * highByteHistogram on every paint. The axes, ticks and bars are drawn first, then the text
 * listing. Close, Esc and the close box all end in reject, which calls CloseHistogram before the
 * dialog hides. Help opens a message box and leaves the window open.
 */
#include "processing/qt/HistogramDialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "imaging/ImageStore.h"
#include "platform/Ui.h"
#include "processing/AnalysisWindows.h"
#include "processing/HistogramPlot.h"
#include "processing/qt/QtPlotPainting.h"

namespace orvex {
namespace {

constexpr const char* HELP_TITLE = "Halvex - Display Histogram";
constexpr const char* HELP_TEXT =
    "This shows a histogram of the values in the current main window. The horizontal scale represents values from "
    "black (0) to white (256), whilst the vertical scale shows the number of pixels with a particular value. The "
    "vertical scale goes from 0 to 1000, where there are more than 1000 pixels with the same value the line is "
    "truncated and shown in red.\n\nThe first 15 values where the pixel count exceeds 1000 are also listed next to "
    "the Histogram\n\nShort key - CTL+H";

// These bounds frame the plot, which is painted directly on the dialog rather than held in a
// widget.
constexpr int DRAWING_BOTTOM = 272;  // the listing ends at y = 270
constexpr int DRAWING_RIGHT = 356;   // and at x = 350

}  // namespace

THistDialog::THistDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Histogram of Current Image"));
    setModal(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("id101"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("id9"));
    connect(close, &QPushButton::clicked, this, &THistDialog::reject);
    // The help box is a separate message box; the histogram window stays open behind it.
    connect(help, &QPushButton::clicked, this, [] { ui().MessageBox(HELP_TITLE, HELP_TEXT); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* column = new QVBoxLayout(this);
    // The top margin is the plot's height, which pushes the button row below the drawn area.
    column->setContentsMargins(8, DRAWING_BOTTOM, 8, 8);
    column->addLayout(buttons);
    // A narrower window would cut off the right side of the listing.
    setMinimumWidth(DRAWING_RIGHT);
}

void THistDialog::reject() {
    CloseHistogram();
    QDialog::reject();
}

void THistDialog::paintEvent(QPaintEvent* event) {
    // The base paint runs first so the plot is drawn over the dialog's background, not under it.
    QDialog::paintEvent(event);
    HistogramPlot plot;
    // The plot is rebuilt on every paint and nothing is cached, so each repaint shows the
    // histogram as it is at that time.
    BuildHistogramPlot(images.highByteHistogram.data(), plot);
    QPainter painter(this);
    for (const PlotLine& line : plot.axes) DrawPlotLine(painter, line);
    for (const PlotLine& line : plot.ticks) DrawPlotLine(painter, line);
    // The bars are drawn last, so where they cross the axes or ticks the bars show on top.
    for (const PlotLine& line : plot.bars) DrawPlotLine(painter, line);

    // A fixed-width font gives every character the same width, so the listed columns line up.
    QFont listingFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    listingFont.setPixelSize(11);
    painter.setFont(listingFont);
    painter.setPen(Qt::black);
    // A QRect built from two points includes the second one, so 1 is taken off the plot's
    // bottom-right corner, which is treated as exclusive.
    const QRect area(QPoint(plot.listingTopLeft.x, plot.listingTopLeft.y),
                     QPoint(plot.listingBottomRight.x - 1, plot.listingBottomRight.y - 1));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(plot.listing));
}

}  // namespace orvex

/*
 * Shows the 3-D intensity plot in a modeless window. The first paint makes a white picture and
 * queues DrawTraces. DrawTraces has the plot logic trace mainImage into that picture and repaints
 * after each trace. Every later paint just copies the picture to the window's top left. Closing
 * drops the picture, so a queued DrawTraces that runs afterwards does nothing.
 */
#include "processing/qt/Plot3dDialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "imaging/ImageStore.h"
#include "platform/Ui.h"
#include "processing/AnalysisWindows.h"
#include "processing/Plot3d.h"
#include "processing/qt/QtPlotPainting.h"

namespace orvex {
namespace {

constexpr const char* HELP_TITLE = "HALVEX - 3-D Plot";
constexpr const char* HELP_TEXT = "This shows a 3-D Intensity Plot of the values in the current main window.";

}  // namespace

T3DDialog::T3DDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("3-D Intensity Plot"));
    setModal(false);
    auto* finished = new QPushButton(QStringLiteral("Finished"), this);
    finished->setObjectName(QStringLiteral("id2"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("id9"));
    connect(finished, &QPushButton::clicked, this, &T3DDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ui().MessageBox(HELP_TITLE, HELP_TEXT); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(finished);
    buttons->addWidget(help);
    auto* column = new QVBoxLayout(this);
    // The top margin keeps the button row clear of the picture's area, plus a 4-pixel gap.
    column->setContentsMargins(8, PLOT3D_HEIGHT + 4, 8, 8);
    column->addLayout(buttons);
    setMinimumWidth(PLOT3D_WIDTH);
}

void T3DDialog::reject() {
    picture_ = QImage();
    FinishPlot3d();
    QDialog::reject();
}

void T3DDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (needsDrawing_) {
        needsDrawing_ = false;
        picture_ = QImage(PLOT3D_WIDTH, PLOT3D_HEIGHT, QImage::Format_RGB32);
        picture_.fill(Qt::white);
        // Drawn outside this paint, so that each trace can be shown as it is done.
        QTimer::singleShot(0, this, &T3DDialog::DrawTraces);
    }
    // Before the first paint and after Finished there is no picture, so only the plain dialog is
    // painted.
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void T3DDialog::DrawTraces() {
    if (picture_.isNull()) return;
    Plot3dTracer tracer;
    auto trace = std::make_unique<Plot3dTrace>();
    for (int i = PLOT3D_FIRST_TRACE; i <= PLOT3D_LAST_TRACE; ++i) {
        // One trace object is reused for every pass; Trace fills it with a start point and the
        // segments that follow on from it.
        tracer.Trace(images.mainImage.data(), i, *trace);
        {
            // The painter is closed at the end of this block, so the picture is no longer being
            // painted on when repaint draws it.
            QPainter painter(&picture_);
            PlotPoint from = trace->start;
            for (const Plot3dSegment& segment : trace->segments) {
                DrawPlotLine(painter, {from, segment.to, segment.colour});
                from = segment.to;
            }
        }
        // repaint paints at once rather than later, so each finished trace appears before the next
        // one is computed.
        repaint(0, 0, PLOT3D_WIDTH, PLOT3D_HEIGHT);
    }
    complete_ = true;
}

}  // namespace orvex

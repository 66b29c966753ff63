/*
 * Paints a FocusHfrSeries as a line of HFR against frame index with the lowest point marked. Show
 * keeps the series and schedules a repaint; paintEvent does all the work, scanning for the
 * smallest and largest positive HFR, mapping index to x and HFR to y with a margin, drawing the
 * line broken at non-positive values and labelling the best frame.
 */
#include "sequencer/qt/HfrPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvex {

HfrPlot::HfrPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("focusHfrPlot");
    setMinimumSize(140, 56);
    setToolTip(tr("HFR of each focus frame: best focus is at the lowest point"));
}

void HfrPlot::Show(const FocusHfrSeries& series) {
    series_ = series;
    update();
}

void HfrPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing keeps it
    // sharp.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(frame, QColor(0x10, 0x14, 0x20));
    p.setPen(QColor(0x50, 0x58, 0x70));
    p.drawRect(frame);

    float low = 0, high = 0;
    int best = -1;
    for (int i = 0; i < series_.count; ++i) {
        const float hfr = series_.hfr[i];
        if (hfr <= 0) continue;
        // The strict comparison keeps the earliest of equal minima as the best frame.
        if (best < 0 || hfr < low) {
            low = hfr;
            best = i;
        }
        high = std::max(high, hfr);
    }
    p.setPen(QColor(0xa0, 0xa8, 0xc0));
    if (best < 0) {
        p.drawText(frame, Qt::AlignCenter, tr("HFR"));
        return;
    }

    const QRectF plot = frame.adjusted(6, 14, -6, -6);
    // A span of at least 0.5 keeps a flat series from dividing by zero: low 2.0 and high 2.2 give
    // span 0.5, bottom 1.95 and top 2.25.
    const double span = std::max(0.5f, high - low);
    const double bottom = low - 0.1 * span;
    const double top = high + 0.1 * span;
    auto at = [&](int i, float hfr) {
        // Indexes 0 to count-1 spread over the width; a single frame sits at the centre, since
        // count-1 would be zero.
        const double x = series_.count > 1 ? plot.left() + plot.width() * i / (series_.count - 1) : plot.center().x();
        return QPointF(x, plot.bottom() - plot.height() * (hfr - bottom) / (top - bottom));
    };

    QPainterPath line;
    bool open = false;
    for (int i = 0; i < series_.count; ++i) {
        const float hfr = series_.hfr[i];
        if (hfr <= 0) {  // a frame without a star breaks the line
            open = false;
            continue;
        }
        if (open) line.lineTo(at(i, hfr));
        else line.moveTo(at(i, hfr));
        open = true;
    }
    p.setPen(QPen(QColor(0x60, 0xc8, 0xff), 1.5));
    p.drawPath(line);
    for (int i = 0; i < series_.count; ++i)
        if (series_.hfr[i] > 0) p.fillRect(QRectF(at(i, series_.hfr[i]) - QPointF(1.5, 1.5), QSizeF(3, 3)), QColor(0x60, 0xc8, 0xff));

    // The smallest HFR so far: best focus.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4f, 0xd3, 0x6b));
    p.drawEllipse(at(best, low), 3.5, 3.5);
    p.setPen(QColor(0xd0, 0xd8, 0xe8));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    p.drawText(frame.adjusted(4, 1, -4, 0), Qt::AlignLeft | Qt::AlignTop,
               tr("best %1 at frame %2").arg(low, 0, 'f', 2).arg(series_.firstFrame + best));
}

}  // namespace orvex

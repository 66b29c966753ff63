/*
 * Draws the guiding graph from guidingRecord's ring of recent frames, with Render static so any
 * painter and area can be used; paintEvent passes the widget's rectangle and the preferred frame
 * count. Render first picks the newest frames and scans the frames not lost for the largest error
 * and pulse, which choose round scales. It then draws the grid with its labels, the frame numbers,
 * the pulse bars and last the error lines, so the lines lie over the bars.
 */
#include "autoguiding/qt/GuidingGraphPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"

namespace orvex {
namespace {

const QColor BACKGROUND(0x10, 0x14, 0x20);
const QColor GRID(0x34, 0x3a, 0x4c);
const QColor TEXT(0xc8, 0xd0, 0xe0);
const QColor RA_COLOUR(0x60, 0xc8, 0xff);
const QColor DEC_COLOUR(0xff, 0x70, 0x70);

// A round number of pixels at least as large as `largest`, for the scale.
double ErrorScale(double largest) {
    // The first step at least as large wins: 2.4 gives 3.0, anything over 50 gives 100, and zero
    // gives 0.5, so the scale is never zero.
    for (double step : {0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 20.0, 50.0})
        if (largest <= step) return step;
    return 100.0;
}

// As for errors: 750 gives 1000, zero gives 100 and anything over 10000 gives 30000.
int PulseScale(int largest) {
    for (int step : {100, 200, 500, 1000, 2000, 5000, 10000})
        if (largest <= step) return step;
    return 30000;
}

// West and north pulses draw up, east and south down.
int Signed(char direction, int ms) {
    switch (direction) {
        case 'w': case 'n': return ms;
        case 'e': case 's': return -ms;
        // Any other direction letter gives 0, and a zero pulse draws no bar.
        default: return 0;
    }
}

}  // namespace

GuidingGraphPlot::GuidingGraphPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("guidingGraphPlot");
    setMinimumSize(320, 160);
}

void GuidingGraphPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Render(p, QRectF(rect()), guidingPreferences.graphFrames);
}

void GuidingGraphPlot::Render(QPainter& p, const QRectF& area, int frames) {
    p.fillRect(area, BACKGROUND);
    const QFontMetricsF metrics(p.font());
    // The left margin fits the widest expected error label.
    const double margin = metrics.horizontalAdvance("-10.0 px") + 6;
    // The right side is kept for the millisecond labels and the bottom for the frame numbers.
    const QRectF plot = area.adjusted(margin, 8, -metrics.horizontalAdvance("-5000 ms") - 6, -metrics.height() - 6);

    const int newest = guidingRecord.frames;
    // At most the frames asked for, the frames guided so far and the ring's capacity; with 300
    // asked and 40 guided, shown is 40 and first is 1.
    const int shown = std::min({frames, newest, GUIDING_RECORD_FRAMES});
    const int first = newest - shown + 1;
    double largestError = 0;
    int largestPulse = 0;
    for (int n = first; n <= newest; ++n) {
        // Frame numbers start at 1, so frame n is in slot (n - 1) modulo the ring size.
        const GuidedFrame& f = guidingRecord.recent[(n - 1) % GUIDING_RECORD_FRAMES];
        if (f.lost) continue;
        largestError = std::max({largestError, std::abs(f.error.ra), std::abs(f.error.dec)});
        largestPulse = std::max({largestPulse, f.raPulseMs, f.decPulseMs});
    }
    const double errorScale = ErrorScale(largestError);
    const int pulseScale = PulseScale(largestPulse);
    // Slots are sized by the frames asked for, not the frames shown, so a short record fills only
    // the left part; max with 1 avoids dividing by zero.
    const double slot = plot.width() / std::max(frames, 1);
    auto xOf = [&](int n) { return plot.left() + (n - first + 0.5) * slot; };
    // An error equal to the scale reaches the top edge of the plot, half the height above the
    // centre.
    auto yOfError = [&](double px) { return plot.center().y() - px / errorScale * plot.height() / 2; };
    auto yOfPulse = [&](int ms) { return plot.center().y() - double(ms) / pulseScale * plot.height() / 2; };

    // The scales: zero, and the half and full scale either side.
    p.setPen(TEXT);
    // Five lines at quarter heights, labelled i times half the scale: a scale of 3 gives -3, -1.5,
    // 0, 1.5 and 3 px.
    for (int i = -2; i <= 2; ++i) {
        const double y = plot.center().y() - i * plot.height() / 4;
        p.setPen(QPen(i == 0 ? TEXT : GRID, 1, i == 0 ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(TEXT);
        p.drawText(QRectF(area.left(), y - metrics.height() / 2, margin - 4, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString("%1 px").arg(i * errorScale / 2, 0, 'f', errorScale < 2 ? 2 : 1));
        p.drawText(QRectF(plot.right() + 4, y - metrics.height() / 2, area.right() - plot.right() - 4, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QString("%1 ms").arg(i * pulseScale / 2));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height() + 4), Qt::AlignLeft | Qt::AlignTop,
               shown ? QString("frame %1").arg(first) : QString("no guided frames yet"));
    if (shown) p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height() + 4),
                          Qt::AlignRight | Qt::AlignTop, QString("frame %1").arg(newest));
    // Without frames only the scales and the notice are drawn.
    if (!shown) return;

    // Pulses: two thin bars per frame, RA on the left half of its slot.
    const double bar = std::max(1.0, slot * 0.4);
    for (int n = first; n <= newest; ++n) {
        const GuidedFrame& f = guidingRecord.recent[(n - 1) % GUIDING_RECORD_FRAMES];
        const int ra = Signed(f.raDirection, f.raPulseMs);
        const int dec = Signed(f.decDirection, f.decPulseMs);
        const double x = xOf(n);
        if (ra) p.fillRect(QRectF(QPointF(x - bar, yOfPulse(0)), QPointF(x, yOfPulse(ra))).normalized(), RA_COLOUR.darker(220));
        if (dec) p.fillRect(QRectF(QPointF(x, yOfPulse(0)), QPointF(x + bar, yOfPulse(dec))).normalized(), DEC_COLOUR.darker(220));
    }

    // Errors: a line per axis, broken where the star was lost.
    p.setRenderHint(QPainter::Antialiasing);
    for (bool ra : {true, false}) {
        QPainterPath line;
        bool open = false;
        for (int n = first; n <= newest; ++n) {
            const GuidedFrame& f = guidingRecord.recent[(n - 1) % GUIDING_RECORD_FRAMES];
            if (f.lost) {
                open = false;
                continue;
            }
            // Errors beyond the scale are clamped to the plot's edge.
            const QPointF point(xOf(n), yOfError(std::clamp(ra ? f.error.ra : f.error.dec, -errorScale, errorScale)));
            // A lost frame clears open, so the next point starts a new piece with moveTo and
            // leaves a gap.
            if (open) line.lineTo(point);
            else line.moveTo(point);
            open = true;
        }
        p.setPen(QPen(ra ? RA_COLOUR : DEC_COLOUR, 1.6));
        p.drawPath(line);
    }
    // Antialiasing is switched off again, since the painter comes from the caller.
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace orvex

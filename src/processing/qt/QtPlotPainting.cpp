/*
 * Draws plot lines and framed boxes for the analysis windows with one-pixel cosmetic pens.
 */
#include "processing/qt/QtPlotPainting.h"

#include <QPainter>
#include <QPen>

namespace orvex {

void DrawPlotLine(QPainter& painter, const PlotLine& line) {
    if (line.from == line.to) return;
    QPoint end(line.to.x, line.to.y);
    // Pulls a straight line's end one pixel back towards its start: a line from (10, 5) to (20, 5)
    // is drawn up to (19, 5).
    if (line.from.x == line.to.x) end.ry() += line.to.y > line.from.y ? -1 : 1;
    else if (line.from.y == line.to.y) end.rx() += line.to.x > line.from.x ? -1 : 1;
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
    painter.setPen(QPen(ToQColor(line.colour), 0));
    painter.drawLine(QPoint(line.from.x, line.from.y), end);
}

void DrawWhiteBox(QPainter& painter, PlotPoint topLeft, PlotPoint bottomRight) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // A stroked QRect covers one pixel more than its size on each axis.
    painter.drawRect(QRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x - 1, bottomRight.y - topLeft.y - 1));
    painter.setBrush(Qt::NoBrush);
}

}  // namespace orvex

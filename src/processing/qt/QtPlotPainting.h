#pragma once
// Paints the plain-data drawings of the analysis windows (PlotLines.h) with
// a QPainter: one-pixel pens, no smoothing, line end points left out.

#include "imaging/qt/QtColour.h"
#include "processing/PlotLines.h"

class QPainter;

namespace orvex {

// Draws `line` in its colour. Horizontal and vertical lines stop one pixel
// short of their end point; a line whose ends coincide draws nothing.
void DrawPlotLine(QPainter& painter, const PlotLine& line);

// A rectangle filled white and outlined in black covering x = left..right-1,
// y = top..bottom-1.
void DrawWhiteBox(QPainter& painter, PlotPoint topLeft, PlotPoint bottomRight);

}  // namespace orvex

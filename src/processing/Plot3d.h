#pragma once
// The oblique 3-D intensity plot: 122 traces, drawn back to front, each the
// profile of one image row shifted down and to the left of the one behind
// it. Trace i (6..127) shows image row 2i; it starts at (136 - i, 186 + i)
// and goes to (136 - i + c, 186 + i - pixel / 384) for columns c = 0..509,
// so a full pixel of 65535 rises 170 pixels. A segment that climbs above
// the height before it is light gray, any other gray; the height before the
// first segment of a trace is the last one of the trace before.

#include <array>
#include <cstdint>

#include "processing/PlotLines.h"

namespace orvex {

constexpr int PLOT3D_WIDTH = 644;   // the off-screen picture
constexpr int PLOT3D_HEIGHT = 384;
constexpr int PLOT3D_FIRST_TRACE = 6;
constexpr int PLOT3D_LAST_TRACE = 127;
constexpr int PLOT3D_COLUMNS = 510;
constexpr int PLOT3D_COUNTS_PER_PIXEL = 384;

struct Plot3dSegment {
    PlotPoint to;  // from the previous segment's end (or the trace start)
    Rgb colour;
};

struct Plot3dTrace {
    int imageRow = 0;
    PlotPoint start;
    std::array<Plot3dSegment, PLOT3D_COLUMNS> segments;
};

// Draws the traces one at a time, carrying the previous height from one
// trace to the next. Start a new tracer for every picture.
class Plot3dTracer {
public:
    // Fills `trace` with trace i (PLOT3D_FIRST_TRACE..PLOT3D_LAST_TRACE) of
    // `image` (a full frame of IMAGE_STRIDE words a row). Call in order; any
    // other i leaves `trace` as it was.
    void Trace(const std::uint16_t* image, int i, Plot3dTrace& trace);

private:
    int previousHeight_ = 0;
};

}  // namespace orvex

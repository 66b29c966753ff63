/*
 * Fills the oblique 3-D plot one trace per call from a raw frame. previousHeight_ carries over
 * from one trace to the next, so a tracer must be fed traces in rising i and used for one picture
 * only.
 */
#include "processing/Plot3d.h"

#include "imaging/ImageStore.h"

namespace orvex {
namespace {

constexpr int ORIGIN_X = 136;
constexpr int ORIGIN_Y = 186;

}  // namespace

void Plot3dTracer::Trace(const std::uint16_t* image, int i, Plot3dTrace& trace) {
    if (i < PLOT3D_FIRST_TRACE || i > PLOT3D_LAST_TRACE) return;  // rows 12..254 only
    const int x0 = ORIGIN_X - i;
    const int base = ORIGIN_Y + i;
    trace.imageRow = 2 * i;
    trace.start = {x0, base};
    const std::uint16_t* row = image + trace.imageRow * IMAGE_STRIDE;
    for (int c = 0; c < PLOT3D_COLUMNS; ++c) {
        // Whole-count division: a pixel of 65535 gives 170, and any pixel under 384 gives 0.
        const int height = row[c] / PLOT3D_COUNTS_PER_PIXEL;
        // The colour compares against the previous segment's height, which for c = 0 is the last
        // column of the trace before.
        trace.segments[c] = {{x0 + c, base - height}, height > previousHeight_ ? PLOT_LIGHT_GRAY : PLOT_GRAY};
        previousHeight_ = height;
    }
}

}  // namespace orvex

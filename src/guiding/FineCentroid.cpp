/*
 * Finds a star's centre to a fraction of a pixel near (x, y). The background is the median of a
 * square ring 6 to 9 pixels out, and the noise is the RMS about that median. Two passes then take
 * the brightness-weighted mean over a 9 by 9 box, counting only pixels more than twice the noise
 * above the background; the second box is centred on the first result.
 */
#include "guiding/FineCentroid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex {
namespace {

constexpr int CENTROID_RADIUS = 4;   // the star's light lies within this
constexpr int RING_INNER = 6, RING_OUTER = 9;
// Pixels count as the star's when this many times the background's spread
// above it.
constexpr double CLEAR_OF_NOISE = 2.0;

}  // namespace

FineStar MeasureFineStar(const std::uint16_t* frame, int columns, int rows, int x, int y) {
    FineStar star;
    // The whole ring must lie inside the frame; otherwise found stays false.
    if (x - RING_OUTER < 0 || y - RING_OUTER < 0 || x + RING_OUTER >= columns || y + RING_OUTER >= rows) return star;
    std::vector<double> ring;
    for (int v = y - RING_OUTER; v <= y + RING_OUTER; ++v)
        for (int u = x - RING_OUTER; u <= x + RING_OUTER; ++u) {
            const int d = std::max(std::abs(u - x), std::abs(v - y));
            if (d >= RING_INNER) ring.push_back(frame[v * columns + u]);
        }
    // Of the 240 ring pixels (19 by 19 less 11 by 11), this picks the 121st smallest as the
    // median.
    std::nth_element(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(ring.size() / 2), ring.end());
    const double background = ring[ring.size() / 2];
    double spread = 0;
    for (double v : ring) spread += (v - background) * (v - background);
    star.noise = std::sqrt(spread / static_cast<double>(ring.size()));
    // With a noise of 100, for example, only pixels more than 200 above the background count.
    const double threshold = CLEAR_OF_NOISE * star.noise;

    double cx = x, cy = y;
    for (int pass = 0; pass < 2; ++pass) {
        double w = 0, sx = 0, sy = 0, peak = 0;
        // The first result lies within 4 pixels of (x, y), so the second box reaches at most 8
        // out, inside the 9 checked above.
        const int x0 = static_cast<int>(std::lround(cx)), y0 = static_cast<int>(std::lround(cy));
        for (int v = y0 - CENTROID_RADIUS; v <= y0 + CENTROID_RADIUS; ++v)
            for (int u = x0 - CENTROID_RADIUS; u <= x0 + CENTROID_RADIUS; ++u) {
                const double above = frame[v * columns + u] - background;
                peak = std::max(peak, above);
                if (above <= threshold) continue;
                w += above, sx += above * u, sy += above * v;
            }
        // If no pixel clears the threshold, the star is not found and no division by zero happens.
        if (!(w > 0)) return star;
        cx = sx / w, cy = sy / w;
        star.peak = peak;
    }
    star.found = true;
    star.x = cx, star.y = cy;
    return star;
}

}  // namespace orvex

#include "guiding/FieldStars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvex {
namespace {

// Every SAMPLE_STEP-th pixel tells the background (their median) and its
// spread (their RMS about it, leaving out what lies beyond CLIP spreads of
// the median absolute deviation, the stars): stars cover too little of the
// frame to move either.
constexpr int SAMPLE_STEP = 7;
constexpr double MAD_TO_SIGMA = 1.4826;
constexpr double CLIP = 5.0;
// An 8-bit camera's steps (256 in the 16-bit values) can leave the
// deviation at 0: the clip is never narrower than three steps.
constexpr double LEAST_CLIP = 3 * 256.0;
// A star's brightest neighbour holds at least this share of its peak.
constexpr double LEAST_NEIGHBOUR_SHARE = 0.25;

struct Background {
    double level = 0, spread = 0;
};

Background SampleBackground(const std::uint16_t* frame, int words) {
    std::vector<double> values;
    for (int i = 0; i < words; i += SAMPLE_STEP) values.push_back(frame[i]);
    if (values.empty()) return {};
    std::vector<double> deviations = values;
    auto middle = deviations.begin() + static_cast<std::ptrdiff_t>(deviations.size() / 2);
    std::nth_element(deviations.begin(), middle, deviations.end());
    const double level = *middle;
    for (double& d : deviations) d = std::abs(d - level);
    std::nth_element(deviations.begin(), middle, deviations.end());
    const double clip = std::max(CLIP * *middle * MAD_TO_SIGMA, LEAST_CLIP);
    double sum = 0;
    int n = 0;
    for (double v : values)
        if (std::abs(v - level) <= clip) sum += (v - level) * (v - level), ++n;
    return {level, n > 0 ? std::sqrt(sum / n) : 0.0};
}

bool BrightestAround(const std::uint16_t* frame, int columns, int rows, int x, int y) {
    const std::uint16_t v = frame[y * columns + x];
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int u = x + dx, w = y + dy;
            if ((dx == 0 && dy == 0) || u < 0 || w < 0 || u >= columns || w >= rows) continue;
            const std::uint16_t other = frame[w * columns + u];
            // Ties go to the first in reading order, so a flat top counts once.
            if (other > v || (other == v && (dy < 0 || (dy == 0 && dx < 0)))) return false;
        }
    return true;
}

// A star's light spreads to its neighbours; a hot pixel's or a cosmic
// ray's stays in one pixel, which does not move with the sky.
bool SpreadLikeAStar(const std::uint16_t* frame, int columns, int rows, int x, int y, double level) {
    const double peak = frame[y * columns + x] - level;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        const int u = x + dx[k], w = y + dy[k];
        if (u < 0 || w < 0 || u >= columns || w >= rows) continue;
        if (frame[w * columns + u] - level >= LEAST_NEIGHBOUR_SHARE * peak) return true;
    }
    return false;
}

}  // namespace

std::vector<FieldStarPlace> BrightStarsBesides(const std::uint16_t* frame, int columns, int rows,
                                               const FieldStarSearch& search) {
    std::vector<FieldStarPlace> found;
    if (!frame || columns <= 0 || rows <= 0) return found;
    const Background background = SampleBackground(frame, columns * rows);
    const double least = background.level + std::max(CLEAR_PEAK_NOISES * background.spread, 1.0);
    std::vector<FieldStarPlace> candidates;
    for (int y = search.margin; y < rows - search.margin; ++y)
        for (int x = search.margin; x < columns - search.margin; ++x) {
            const std::uint16_t v = frame[y * columns + x];
            if (v < least || v >= search.ceiling) continue;
            if (std::hypot(x - search.avoidX, y - search.avoidY) < search.avoidRadius) continue;
            if (BrightestAround(frame, columns, rows, x, y) &&
                SpreadLikeAStar(frame, columns, rows, x, y, background.level))
                candidates.push_back({x, y, v - background.level});
        }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const FieldStarPlace& a, const FieldStarPlace& b) { return a.peak > b.peak; });
    for (const FieldStarPlace& c : candidates) {
        if (static_cast<int>(found.size()) >= search.count) break;
        const bool crowded = std::any_of(found.begin(), found.end(), [&](const FieldStarPlace& f) {
            return std::abs(f.x - c.x) < FIELD_STAR_SPACING && std::abs(f.y - c.y) < FIELD_STAR_SPACING;
        });
        if (!crowded) found.push_back(c);
    }
    return found;
}

}  // namespace orvex

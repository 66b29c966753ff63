#include "processing/StarSize.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex {
namespace {

// A star's peak stands this many noise sigmas above the background.
constexpr double DETECTION_SIGMAS = 8.0;
// The pixel beside a star's peak stands this many sigmas above it too; a
// hot pixel's neighbours do not.
constexpr double NEIGHBOUR_SIGMAS = 3.0;
// The measuring circle grows while its rim is brighter than this many
// sigmas, up to MAX_RADIUS, then takes a margin.
constexpr double RIM_SIGMAS = 0.5;
constexpr int MIN_RADIUS = 3;
constexpr int MAX_RADIUS = 40;
constexpr int RIM_MARGIN = 2;
// sigma -> FWHM for a Gaussian star.
constexpr double FWHM_PER_SIGMA = 2.3548200450309493;

struct Background {
    double level = 0;
    double noise = 1;
};

// Median and median absolute deviation of the area: stars cover little of
// it, so both are the sky's.
Background SkyOf(const std::uint16_t* frame, int stride, const StarArea& area) {
    std::vector<std::uint16_t> values;
    values.reserve(static_cast<size_t>(area.right - area.left) * (area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) values.push_back(frame[y * stride + x]);
    auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    const double median = *middle;
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (std::uint16_t v : values) deviations.push_back(std::abs(v - median));
    auto deviationMiddle = deviations.begin() + deviations.size() / 2;
    std::nth_element(deviations.begin(), deviationMiddle, deviations.end());
    return {median, std::max(1.0, 1.4826 * *deviationMiddle)};
}

struct Peak {
    int x = -1, y = -1;
    std::int32_t value = 0;
};

Peak BrightestUnsaturatedPeak(const std::uint16_t* frame, int stride, const StarArea& area, const Background& sky) {
    Peak best;
    const double detection = sky.level + DETECTION_SIGMAS * sky.noise;
    const double neighbour = sky.level + NEIGHBOUR_SIGMAS * sky.noise;
    for (int y = area.top + 1; y < area.bottom - 1; ++y) {
        for (int x = area.left + 1; x < area.right - 1; ++x) {
            const std::uint16_t v = frame[y * stride + x];
            if (v < detection || v <= best.value) continue;
            std::uint16_t brightestNeighbour = 0;
            bool isMaximum = true;
            bool saturated = v >= STAR_SATURATION;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const std::uint16_t n = frame[(y + dy) * stride + x + dx];
                    if (n > v) isMaximum = false;
                    if (n >= STAR_SATURATION) saturated = true;
                    brightestNeighbour = std::max(brightestNeighbour, n);
                }
            if (isMaximum && !saturated && brightestNeighbour >= neighbour) best = {x, y, v};
        }
    }
    return best;
}

// The mean brightness above the sky of the ring of pixels at distance
// [r - 0.5, r + 0.5) from (cx, cy).
double RingExcess(const std::uint16_t* frame, int stride, const StarArea& area, double cx, double cy, int r,
                  double sky) {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(cy) - r - 1; y <= static_cast<int>(cy) + r + 1; ++y) {
        if (y < area.top || y >= area.bottom) continue;
        for (int x = static_cast<int>(cx) - r - 1; x <= static_cast<int>(cx) + r + 1; ++x) {
            if (x < area.left || x >= area.right) continue;
            const double d = std::hypot(x - cx, y - cy);
            if (d < r - 0.5 || d >= r + 0.5) continue;
            sum += frame[y * stride + x] - sky;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

struct Moments {
    double flux = 0, x = 0, y = 0, meanRadius = 0, meanSquare = 0;
};

// Flux above the sky within `radius` of (cx, cy): its total, centroid,
// mean distance and mean squared distance from (cx, cy).
Moments MomentsWithin(const std::uint16_t* frame, int stride, const StarArea& area, double cx, double cy,
                      double radius, double sky) {
    Moments m;
    const int reach = static_cast<int>(std::ceil(radius));
    for (int y = std::max(area.top, static_cast<int>(cy) - reach);
         y <= std::min(area.bottom - 1, static_cast<int>(cy) + reach); ++y)
        for (int x = std::max(area.left, static_cast<int>(cx) - reach);
             x <= std::min(area.right - 1, static_cast<int>(cx) + reach); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            const double f = frame[y * stride + x] - sky;
            if (d > radius || f <= 0) continue;
            m.flux += f;
            m.x += f * x;
            m.y += f * y;
            m.meanRadius += f * d;
            m.meanSquare += f * d * d;
        }
    if (m.flux > 0) {
        m.x /= m.flux;
        m.y /= m.flux;
        m.meanRadius /= m.flux;
        m.meanSquare /= m.flux;
    }
    return m;
}

}  // namespace

StarSize MeasureBrightestStar(const std::uint16_t* frame, int stride, const StarArea& area) {
    StarSize star;
    if (area.right - area.left < 3 || area.bottom - area.top < 3) return star;
    const Background sky = SkyOf(frame, stride, area);
    const Peak peak = BrightestUnsaturatedPeak(frame, stride, area, sky);
    if (peak.x < 0) return star;

    // Grow the circle until its rim is down in the sky.
    int rim = MIN_RADIUS;
    while (rim < MAX_RADIUS && RingExcess(frame, stride, area, peak.x, peak.y, rim, sky.level) > RIM_SIGMAS * sky.noise)
        ++rim;
    const double radius = rim + RIM_MARGIN;

    // Centre on the flux, then measure about that centre.
    const Moments first = MomentsWithin(frame, stride, area, peak.x, peak.y, radius, sky.level);
    if (first.flux <= 0) return star;
    const Moments m = MomentsWithin(frame, stride, area, first.x, first.y, radius, sky.level);
    if (m.flux <= 0) return star;

    star.found = true;
    star.x = first.x;
    star.y = first.y;
    star.hfr = m.meanRadius;
    // A circular Gaussian has mean squared distance 2 sigma^2.
    star.fwhm = FWHM_PER_SIGMA * std::sqrt(m.meanSquare / 2);
    star.peak = peak.value;
    return star;
}

}  // namespace orvex

#include "guiding/DitherPattern.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace orvex {
namespace {

struct GridPoint {
    int x, y;
};

// The square spiral's points within DITHER_SPIRAL_STEPS of the centre
// (a circle in grid steps), from (1, 0) outwards counter-clockwise, ending
// back at the centre.
const std::vector<GridPoint>& SpiralPoints() {
    static const std::vector<GridPoint> points = [] {
        std::vector<GridPoint> kept;
        const int limit = DITHER_SPIRAL_STEPS * DITHER_SPIRAL_STEPS;
        int x = 0, y = 0, dx = 1, dy = 0;
        // Legs of 1, 1, 2, 2, 3, 3, ... steps, turning left after each.
        for (int leg = 0; leg < 4 * (DITHER_SPIRAL_STEPS + 1); ++leg) {
            for (int step = 0; step < leg / 2 + 1; ++step) {
                x += dx;
                y += dy;
                if (x * x + y * y <= limit) kept.push_back({x, y});
            }
            const int turned = -dy;
            dy = dx;
            dx = turned;
        }
        kept.push_back({0, 0});
        return kept;
    }();
    return points;
}

}  // namespace

DitherOffset SpiralOffset(std::int32_t n, double radius) {
    const std::vector<GridPoint>& points = SpiralPoints();
    const GridPoint& p = points[static_cast<std::size_t>(n - 1) % points.size()];
    const double step = radius / DITHER_SPIRAL_STEPS;
    return {p.x * step, p.y * step};
}

DitherSequence::DitherSequence(DitherPattern pattern, double radius, std::uint32_t seed)
    : pattern_(pattern), radius_(radius), random_(seed) {}

DitherOffset DitherSequence::Next() {
    ++count_;
    if (pattern_ == DitherPattern::Spiral) return SpiralOffset(count_, radius_);
    // The square root spreads the points evenly over the disc rather than
    // crowding them at its centre.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double distance = radius_ * std::sqrt(unit(random_));
    const double angle = 2 * std::numbers::pi * unit(random_);
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

}  // namespace orvex

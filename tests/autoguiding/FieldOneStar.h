#pragma once
// A star measured on a self-guided frame: such a frame carries sensor field
// 1 alone (the even rows) and repeats each row in the odd one below it, so
// the measure uses the even rows only, on any frame, and a one-second frame
// measured this way is "reduced to the same field".

#include <cmath>
#include <cstdint>

#include "autoguiding/AutoguidingFixture.h"

namespace orvex::testing {

struct MeasuredStar {
    double x = 0.0, y = 0.0;  // intensity-weighted centre, image pixels
    double width = 0.0;       // second-moment width, the mean of x and y
};

// The star nearest (x, y), image coordinates, in a box of half-size 6; the
// background is the median of the box's edge.
inline MeasuredStar MeasureFieldOneStar(const std::uint16_t* image, double x, double y) {
    constexpr int R = 6;
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    const double background = FieldOneBackground(image, x0, y0, R);
    auto moments = [&](double cx, double cy, double& mx, double& my, double& vx, double& vy) {
        double w = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
        for (int row = y0 - R; row <= y0 + R; ++row) {
            if (row % 2) continue;
            for (int column = x0 - R; column <= x0 + R; ++column) {
                const double v = image[row * IMAGE_STRIDE + column] - background;
                w += v;
                sx += v * column;
                sy += v * row;
                sxx += v * (column - cx) * (column - cx);
                syy += v * (row - cy) * (row - cy);
            }
        }
        mx = sx / w, my = sy / w, vx = sxx / w, vy = syy / w;
    };
    MeasuredStar star{double(x0), double(y0), 0.0};
    double vx = 0, vy = 0;
    moments(star.x, star.y, star.x, star.y, vx, vy);
    moments(star.x, star.y, star.x, star.y, vx, vy);
    star.width = (std::sqrt(vx) + std::sqrt(vy)) / 2;
    return star;
}

}  // namespace orvex::testing

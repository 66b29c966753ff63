#pragma once
// The drawing of the analysis windows (histogram, 3-D plot, row profile) as
// plain data: points, lines and pen colours in window client pixels. The
// logic computes it, the windows only paint it, so what is drawn can be
// checked without a screen.
//
// A line covers its start point but not its end point: a vertical line from
// y = 210 up to y = 200 colours the ten pixels 210..201.

#include "imaging/Rgb.h"

namespace orvex {

constexpr Rgb PLOT_BLACK{0, 0, 0};
constexpr Rgb PLOT_WHITE{255, 255, 255};
constexpr Rgb PLOT_BLUE{0, 0, 255};
constexpr Rgb PLOT_RED{255, 0, 0};
constexpr Rgb PLOT_GRAY{128, 128, 128};
constexpr Rgb PLOT_LIGHT_GRAY{192, 192, 192};

struct PlotPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};

struct PlotLine {
    PlotPoint from;
    PlotPoint to;
    Rgb colour = PLOT_BLACK;
};

}  // namespace orvex

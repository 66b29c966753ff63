#pragma once
// The drawing of the analysis windows (histogram, 3-D plot, row profile) as
// plain data: points, lines and pen colours in window client pixels. The
// logic computes it, the windows only paint it, so what is drawn can be
// checked without a screen.
//
// A line covers its start point but not its end point: a vertical line from
// y = 210 up to y = 200 colours the ten pixels 210..201.

#include <cstdint>

namespace orvex {

struct PlotColour {
    std::uint8_t red, green, blue;
    bool operator==(const PlotColour&) const = default;
};

constexpr PlotColour PLOT_BLACK{0, 0, 0};
constexpr PlotColour PLOT_WHITE{255, 255, 255};
constexpr PlotColour PLOT_BLUE{0, 0, 255};
constexpr PlotColour PLOT_RED{255, 0, 0};
constexpr PlotColour PLOT_GRAY{128, 128, 128};
constexpr PlotColour PLOT_LIGHT_GRAY{192, 192, 192};

struct PlotPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};

struct PlotLine {
    PlotPoint from;
    PlotPoint to;
    PlotColour colour = PLOT_BLACK;
};

}  // namespace orvex

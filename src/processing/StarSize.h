#pragma once
// How large a star is, for finding focus by more than the peak pixel: the
// half-flux radius (HFR) and the full width at half maximum (FWHM) of the
// brightest unsaturated star in a frame. Both fall to a minimum at best
// focus; HFR keeps falling where the peak has long stopped rising, and it
// measures a defocused doughnut as well as a sharp star.

#include <cstdint>

namespace orvex {

// A pixel at or above this is taken as saturated; a star touching it
// cannot be measured (its core is cut flat).
constexpr std::uint16_t STAR_SATURATION = 64000;

struct StarSize {
    bool found = false;
    double x = 0, y = 0;  // centroid, in pixels of the frame
    double hfr = 0;       // flux-weighted mean distance from the centroid, pixels
    double fwhm = 0;      // from the star's second moment, as a Gaussian's, pixels
    std::int32_t peak = 0;
};

// The area of a frame to search and measure in (left/top inclusive,
// right/bottom exclusive): a frame's edges often hold no picture.
struct StarArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Measures the brightest star in `area` of a frame of `stride` words a row
// whose peak lies below STAR_SATURATION and stands clearly above the noise;
// a lone bright pixel (a hot pixel, a cosmic ray) is not a star. found is
// false when there is none.
StarSize MeasureBrightestStar(const std::uint16_t* frame, int stride, const StarArea& area);

}  // namespace orvex

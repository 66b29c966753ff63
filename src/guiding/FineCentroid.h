#pragma once
// A star's centre measured finely, for the guiding assistant: the guide
// star locator gives tenths, cut off, and its centroid over the whole box
// picks up the background's noise; measuring the night's seeing needs the
// star's own light alone. The background is the median of a ring around
// the star, and the centroid is taken over the pixels within a small radius
// of the star's centre that stand clear of it, twice, the second time about
// the first result.

#include <cstdint>

namespace orvex {

struct FineStar {
    bool found = false;
    double x = 0, y = 0;      // frame pixels
    double peak = 0;          // brightest pixel above the background
    double noise = 0;         // the background's spread (RMS) in the ring
    double Snr() const { return noise > 0 ? peak / noise : peak; }
};

// Around column x, row y (whole pixels, e.g. the locator's result) of a
// frame of `columns` x `rows` words. Not found when the ring leaves the
// frame or nothing stands above the background.
FineStar MeasureFineStar(const std::uint16_t* frame, int columns, int rows, int x, int y);

}  // namespace orvex

#pragma once
// The brighter stars of a frame besides one star: the guiding assistant
// measures the seeing as the motion the guide star shares with them. The
// air moves the whole small field of a guide camera together, while each
// star's own measuring noise is its own; what two stars' frame-to-frame
// motions have in common is therefore the seeing alone.

#include <cstdint>
#include <vector>

namespace orvex {

struct FieldStarPlace {
    int x = 0, y = 0;   // its brightest pixel
    double peak = 0;    // above the frame's background
};

struct FieldStarSearch {
    int avoidX = 0, avoidY = 0;  // the star to leave out (the guide star)
    int avoidRadius = 20;        // nor any star this close to it
    int margin = 20;             // from every edge (stars drift while watched)
    int count = 4;               // at most this many, brightest first
    std::uint32_t ceiling = 0xFF00;  // a peak from here up is saturated: its centre says nothing
};

// Stars standing clear of the noise (a peak of CLEAR_PEAK_NOISES times the
// background's spread) on a frame of `columns` x `rows` words, each the
// brightest within FIELD_STAR_SPACING pixels, brightest first. A lone
// bright pixel (a hot pixel, a cosmic ray) is no star.
constexpr double CLEAR_PEAK_NOISES = 8.0;
constexpr int FIELD_STAR_SPACING = 10;

std::vector<FieldStarPlace> BrightStarsBesides(const std::uint16_t* frame, int columns, int rows,
                                               const FieldStarSearch& search);

}  // namespace orvex

#pragma once
// Where dithering puts the guide star between the frames of a run: offsets
// from the star's place at the run's start, never farther than the radius,
// so the field cannot wander off however long the run.
//   Random: spread evenly over the disc of the radius.
//   Spiral: a square spiral out from the start in steps of a third of the
//     radius, leaving out the points beyond the radius; after its last point
//     it comes back to the start and goes round again.

#include <cstdint>
#include <random>

#include "guiding/GuidingPreferences.h"

namespace orvex {

struct DitherOffset {
    double x = 0;  // frame pixels
    double y = 0;
};

// The spiral's steps per radius.
constexpr int DITHER_SPIRAL_STEPS = 3;

// The n-th point of the spiral (n = 1, 2, ...) for `radius`.
DitherOffset SpiralOffset(std::int32_t n, double radius);

class DitherSequence {
public:
    DitherSequence(DitherPattern pattern, double radius, std::uint32_t seed);
    // The offset of the next dither.
    DitherOffset Next();

private:
    DitherPattern pattern_;
    double radius_;
    std::int32_t count_ = 0;
    std::mt19937 random_;
};

}  // namespace orvex

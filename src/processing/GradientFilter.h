#pragma once
// The gradient filter: estimates the sky level in the four corners from the
// modes of 40 x 40 patches and subtracts the bilinear tilt they span, so the
// lowest corner stays where it was.

#include <cstdint>

namespace orvex {

constexpr int GRADIENT_BINS = 4096;  // pixel / 16
constexpr int GRADIENT_PATCH_SIDE = 40;

// The mode of a 40 x 40 patch at (left, top) of a full frame: the lowest of
// the bins firstBin..4095 with the largest count; 1 when none of those bins
// is used (only possible with firstBin 1).
int PatchMode(const std::uint16_t* image, int left, int top, int firstBin);

// Removes the tilt from rows s0 .. 289, all 512 columns, in place: a pixel
// above the tilt value v loses trunc(v), any other becomes 0.
void RemoveGradient(std::uint16_t* image);

// Command 18: wait cursor, undo copy, RemoveGradient on mainImage, history
// line, Redisplay.
void CmdGradientFilter();

}  // namespace orvex

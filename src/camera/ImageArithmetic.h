#pragma once
// Whole-image arithmetic of the exposure path. Results saturate at 65535.

#include <cstdint>

namespace orvex {

// Copies the 148480 words of a 512 x 290 image from `source` to
// `destination` (the buffers must not overlap).
void CopyImage(const std::uint16_t* source, std::uint16_t* destination);

// Adds `source` into `destination` over the 148480 words of a 512 x 290
// image; a sum of 65535 or more is stored as 65535.
void AddImageSaturating(std::uint16_t* destination, const std::uint16_t* source);

// Multiplies `count` words by `factor` (1 and above); a product of 65535
// or more is stored as 65535.
void MultiplySaturating(std::uint16_t* words, int count, std::int32_t factor);

}  // namespace orvex

#pragma once
// The pixel arithmetic of dark frames, flat fields and averaging, shared by
// the Merging menu and by the exposure sequencer's automatic calibration.
// Each function is one pass over caller-owned full frames (512 x 290 words,
// row stride 512) and allocates nothing. Results saturate at 0 and 65535.

#include <cstdint>

namespace orvex {

// The patch of a flat frame whose mean sets the flat-field level.
constexpr int FLAT_LEVEL_FIRST_ROW = 10;
constexpr int FLAT_LEVEL_LAST_ROW = 19;
constexpr int FLAT_LEVEL_FIRST_COLUMN = 5;
constexpr int FLAT_LEVEL_LAST_COLUMN = 504;

// The columns of a row that the flat field changes.
constexpr int FLAT_FIRST_COLUMN = 5;
constexpr int FLAT_LAST_COLUMN = 509;

// For all 148480 words (label strip and padding included): image - dark
// where the dark word is smaller, else 0.
void SubtractDarkFrame(std::uint16_t* image, const std::uint16_t* dark);

// The mean of `flat` over rows 10..19, columns 5..504 (5000 pixels): their
// sum, kept as a double, times 0.0002.
double FlatFieldLevel(const std::uint16_t* flat);

// Divides columns 5..509 of `row` (0..289) of `image` by the flat frame and
// scales them to `level`. With f the flat pixel and v the image pixel:
// v / f * level when f is not 0, v when only f is 0, level when both are 0;
// truncated, and 65535 for anything from 65535 up. Other columns keep
// their values.
void ApplyFlatFieldRow(std::uint16_t* image, const std::uint16_t* flat, double level, int row);

// For all 148480 words: (image + other) / 2, truncated.
void AverageImages(std::uint16_t* image, const std::uint16_t* other);

}  // namespace orvex

/*
 * Carries out the per-pixel calibration passes over full frames: saturating dark subtraction, the
 * flat-field level and its per-row division, and averaging of two frames.
 */
#include "processing/Calibration.h"

#include "imaging/ImageStore.h"

namespace orvex {

namespace {
constexpr double WORD_MAX = 65535.0;
constexpr double FLAT_LEVEL_SCALE = 0.0002;  // 1 / 5000 pixels of the patch
}  // namespace

void SubtractDarkFrame(std::uint16_t* image, const std::uint16_t* dark) {
    // Comparing first avoids an unsigned wrap: image 100 minus dark 150 gives 0, not 65486.
    for (int i = 0; i < IMAGE_WORDS; ++i)
        image[i] = dark[i] < image[i] ? static_cast<std::uint16_t>(image[i] - dark[i]) : std::uint16_t{0};
}

double FlatFieldLevel(const std::uint16_t* flat) {
    double sum = 0;
    for (int y = FLAT_LEVEL_FIRST_ROW; y <= FLAT_LEVEL_LAST_ROW; ++y) {
        const std::uint16_t* row = flat + y * IMAGE_STRIDE;
        for (int x = FLAT_LEVEL_FIRST_COLUMN; x <= FLAT_LEVEL_LAST_COLUMN; ++x) sum += row[x];
    }
    return sum * FLAT_LEVEL_SCALE;
}

void ApplyFlatFieldRow(std::uint16_t* image, const std::uint16_t* flat, double level, int row) {
    std::uint16_t* pixels = image + row * IMAGE_STRIDE;
    const std::uint16_t* flatPixels = flat + row * IMAGE_STRIDE;
    for (int x = FLAT_FIRST_COLUMN; x <= FLAT_LAST_COLUMN; ++x) {
        const double f = flatPixels[x];
        const double v = pixels[x];
        // A flat pixel of 0 never divides: the image pixel stays, or a dark
        // pixel takes the level.
        double q = level;
        // With level 2000, f 1000 and v 1500, q is 1500 / 1000 x 2000 = 3000.
        if (f != 0) q = v / f * level;
        else if (v != 0) q = v;
        // Values from 65535 up are clamped before the cast, since converting an out-of-range
        // double to uint16_t is undefined. Others truncate, so 3000.7 becomes 3000.
        pixels[x] = q >= WORD_MAX ? std::uint16_t{65535} : static_cast<std::uint16_t>(q);
    }
}

void AverageImages(std::uint16_t* image, const std::uint16_t* other) {
    // The sum is taken in 32 bits so 60000 + 60000 does not wrap; the result is 60000.
    for (int i = 0; i < IMAGE_WORDS; ++i)
        image[i] = static_cast<std::uint16_t>((std::uint32_t{image[i]} + other[i]) / 2);
}

}  // namespace orvex

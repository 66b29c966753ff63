// The 256 colours of the display bitmap: grey, false colour, and the auto
// contrast curve that either one may be seen through.

#include <algorithm>
#include <cmath>

#include "imaging/Redisplay.h"

namespace orvex {
namespace {

// The exponents are the 32-bit values 0.3 and -0.7 as the program has always
// stored them; the rounded doubles move a few table entries.
constexpr double CONTRAST_EXPONENT = 0.30000001;
constexpr double CONTRAST_SCALE_EXPONENT = -0.69999999;

}  // namespace

PaletteEntry GreyEntry(int e) {
    auto level = static_cast<std::uint8_t>(e);
    return {level, level, level, 0};
}

PaletteEntry FalseColourEntry(int e) {
    if (e > 240) return GreyEntry(e);
    const int rest = 255 - e;
    return {static_cast<std::uint8_t>(rest - rest * rest / 256), static_cast<std::uint8_t>(e * e / 256),
            static_cast<std::uint8_t>(e), 0};
}

std::array<std::uint8_t, 256> AutoContrastTable(std::int32_t background) {
    std::array<std::uint8_t, 256> table{};
    const double k = 1 / std::pow(255.0, CONTRAST_SCALE_EXPONENT);
    for (int i = 0; i < 256; ++i) {
        if (i <= background) continue;
        const double t = k * std::pow(static_cast<double>(i - background), CONTRAST_EXPONENT);
        table[i] = static_cast<std::uint8_t>(std::min(255.0, std::trunc(t)));
    }
    return table;
}

Palette BuildDisplayPalette() {
    std::array<std::uint8_t, 256> contrast{};
    if (display.autoContrast) contrast = AutoContrastTable(images.backgroundLevel);
    Palette palette{};
    for (int c = 0; c < 256; ++c) {
        const int e = display.autoContrast ? contrast[c] : c;
        palette[c] = display.falseColour ? FalseColourEntry(e) : GreyEntry(e);
    }
    return palette;
}

}  // namespace orvex

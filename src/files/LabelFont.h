#pragma once
// The label's built-in bitmap font: 66 glyphs of 8 x 10 pixels for 'A'..'Z',
// 'a'..'z', '0'..'9', '/', space, '-' and ':'. Each glyph is 10 row
// patterns, row 0 at the top; the most significant bit of a row is its
// leftmost pixel.

#include <array>
#include <cstdint>

namespace orvex {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_ROWS = 10;
constexpr int FONT_GLYPHS = 66;

using Glyph = std::array<std::uint8_t, GLYPH_ROWS>;

// The glyph of `character`, or nullptr when the font has none (such a
// character leaves its cell of the label black).
const Glyph* GlyphFor(char character);

}  // namespace orvex

/*
 * Builds the label font during compilation from a readable table. Each character's ten rows are
 * written as hex text, checked by static assertions for shape and for duplicates, parsed into byte
 * arrays, and indexed by byte value, so GlyphFor is a single table lookup. Nothing is computed at
 * start-up, and a malformed entry stops the build.
 */
#include "files/LabelFont.h"

#include <cstddef>

namespace orvex {
namespace {

struct GlyphSource {
    char character;
    const char* rows;  // ten two-digit hex row patterns, top row first
};

// Letters, digits, then the four signs, each row pattern as it is drawn.
constexpr GlyphSource GLYPH_SOURCES[] = {
    {'A', "00 3C 66 66 7E 66 66 66 66 00"},
    {'B', "00 7C 66 66 7C 66 66 66 7C 00"},
    {'C', "00 3C 66 60 60 60 60 66 3C 00"},
    {'D', "00 78 6C 66 66 66 66 6C 78 00"},
    {'E', "00 7C 60 60 7C 60 60 60 7C 00"},
    {'F', "00 7E 60 60 7C 60 60 60 60 00"},
    {'G', "00 3C 60 60 60 6E 66 66 3C 00"},
    {'H', "00 66 66 66 7E 66 66 66 66 00"},
    {'I', "00 7E 18 18 18 18 18 18 7E 00"},
    {'J', "00 3E 0C 0C 0C 0C 0C 6C 38 00"},
    {'K', "00 66 6C 78 70 78 6C 66 66 00"},
    {'L', "00 60 60 60 60 60 60 60 7E 00"},
    {'M', "00 63 77 7F 6B 6B 63 63 63 00"},
    {'N', "00 66 66 76 7E 6E 66 66 66 00"},
    {'O', "00 3C 66 66 66 66 66 66 3C 00"},
    {'P', "00 7C 66 66 7C 60 60 60 60 00"},
    {'Q', "00 3C 66 66 66 66 6A 6C 36 00"},
    {'R', "00 7C 66 66 7C 6C 66 66 66 00"},
    {'S', "00 3C 66 60 3C 06 66 66 3C 00"},
    {'T', "00 7E 18 18 18 18 18 18 18 00"},
    {'U', "00 66 66 66 66 66 66 66 3C 00"},
    {'V', "00 66 66 66 66 66 66 3C 18 00"},
    {'W', "00 63 63 63 6B 6B 7F 77 63 00"},
    {'X', "00 66 66 3C 18 3C 66 66 66 00"},
    {'Y', "00 66 66 66 3C 18 18 18 18 00"},
    {'Z', "00 7E 06 0C 18 30 60 60 7E 00"},
    {'a', "00 00 00 3C 06 3E 3E 66 3E 00"},
    {'b', "00 60 60 60 7C 66 66 66 7C 00"},
    {'c', "00 00 00 3C 66 60 60 66 3C 00"},
    {'d', "00 06 06 06 3E 66 66 66 3E 00"},
    {'e', "00 00 00 3C 66 66 7E 60 3C 00"},
    {'f', "00 1C 30 30 7C 30 30 30 30 00"},
    {'g', "00 00 00 3E 66 66 3E 06 06 3C"},
    {'h', "00 60 60 60 7C 66 66 66 66 00"},
    {'i', "00 18 00 38 18 18 18 18 3C 00"},
    {'j', "00 18 00 38 18 18 18 18 18 70"},
    {'k', "00 60 60 66 6C 78 6C 66 66 00"},
    {'l', "00 38 18 18 18 18 18 18 3C 00"},
    {'m', "00 00 00 36 7F 6B 6B 63 63 00"},
    {'n', "00 00 00 7C 66 66 66 66 66 00"},
    {'o', "00 00 00 3C 66 66 66 66 3C 00"},
    {'p', "00 00 00 7C 66 66 7C 60 60 60"},
    {'q', "00 00 00 3E 66 66 3E 06 06 07"},
    {'r', "00 00 00 6C 76 60 60 60 60 00"},
    {'s', "00 00 00 3E 60 3C 06 06 7C 00"},
    {'t', "00 00 30 30 7C 30 30 30 1C 00"},
    {'u', "00 00 00 66 66 66 66 66 3E 00"},
    {'v', "00 00 00 66 66 66 66 3C 18 00"},
    {'w', "00 00 00 63 63 6B 6B 7F 36 00"},
    {'x', "00 00 00 66 3C 18 3C 66 66 00"},
    {'y', "00 00 00 66 66 66 3E 06 06 3C"},
    {'z', "00 00 00 7E 0C 18 30 30 7E 00"},
    {'0', "00 3C 66 6E 7E 76 66 66 3C 00"},
    {'1', "00 18 38 18 18 18 18 18 3C 00"},
    {'2', "00 3C 66 06 0C 18 30 62 7E 00"},
    {'3', "00 3C 66 06 1C 06 66 66 3C 00"},
    {'4', "00 0C 1C 3C 6C 7E 0C 0C 0C 00"},
    {'5', "00 7E 60 60 7C 06 06 66 3C 00"},
    {'6', "00 0C 18 30 60 7C 66 66 3C 00"},
    {'7', "00 7E 06 0C 18 30 30 30 30 00"},
    {'8', "00 3C 66 66 3C 66 66 66 3C 00"},
    {'9', "00 3C 66 66 3E 06 0C 18 30 00"},
    {'/', "00 06 0C 18 30 60 00 00 00 00"},
    {' ', "00 00 00 00 00 00 00 00 00 00"},
    {'-', "00 00 00 00 3C 00 00 00 00 00"},
    {':', "00 00 00 38 00 00 38 00 00 00"},
};
// A glyph added or removed must change FONT_GLYPHS too, or the build fails.
static_assert(std::size(GLYPH_SOURCES) == FONT_GLYPHS);

// Only capital hex letters count: a lowercase digit returns -1, which HasTenRows rejects.
constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly ten rows of two hex digits, one space apart, and nothing more: a
// row lost or doubled in the table above fails the build.
constexpr bool HasTenRows(const char* rows) {
    // Row r starts at offset 3r, so a valid entry is 29 characters long. Each check fails on the
    // terminating '\0' before the next read, so a short string is never read past its end, and the
    // last row must be followed by '\0', so trailing text fails.
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        const char* at = rows + 3 * r;
        if (HexValue(at[0]) < 0 || HexValue(at[1]) < 0) return false;
        if (at[2] != (r + 1 < GLYPH_ROWS ? ' ' : '\0')) return false;
    }
    return true;
}

constexpr bool EveryGlyphHasTenRows() {
    for (const GlyphSource& source : GLYPH_SOURCES)
        if (!HasTenRows(source.rows)) return false;
    return true;
}
static_assert(EveryGlyphHasTenRows(), "a glyph of the label font does not have ten rows");

constexpr bool EveryCharacterOnce() {
    // Checked because GlyphIndexes would otherwise keep only the later of two glyphs for a
    // character, without any error.
    for (std::size_t i = 0; i < std::size(GLYPH_SOURCES); ++i)
        for (std::size_t j = i + 1; j < std::size(GLYPH_SOURCES); ++j)
            if (GLYPH_SOURCES[i].character == GLYPH_SOURCES[j].character) return false;
    return true;
}
static_assert(EveryCharacterOnce(), "a character of the label font has two glyphs");

constexpr std::array<Glyph, FONT_GLYPHS> ParseGlyphs() {
    std::array<Glyph, FONT_GLYPHS> glyphs{};
    for (int g = 0; g < FONT_GLYPHS; ++g)
        for (int r = 0; r < GLYPH_ROWS; ++r) {
            const char* at = GLYPH_SOURCES[g].rows + 3 * r;
            // HasTenRows has already proved both digits valid; the digits '2' and 'B' give 2 * 16
            // + 11 = 43.
            glyphs[g][r] = static_cast<std::uint8_t>(HexValue(at[0]) * 16 + HexValue(at[1]));
        }
    return glyphs;
}

// Glyph index of every byte value; -1 where the font has no glyph.
constexpr std::array<int, 256> GlyphIndexes() {
    std::array<int, 256> indexes{};
    // Set to -1 first because the value-initialised array holds 0, which is a valid glyph index.
    for (int& index : indexes) index = -1;
    // The cast maps characters above 127, negative where char is signed, to 128..255 instead of a
    // negative index.
    for (int g = 0; g < FONT_GLYPHS; ++g) indexes[static_cast<unsigned char>(GLYPH_SOURCES[g].character)] = g;
    return indexes;
}

// Both tables are built during compilation, not at run time.
constexpr std::array<Glyph, FONT_GLYPHS> GLYPHS = ParseGlyphs();
constexpr std::array<int, 256> GLYPH_INDEXES = GlyphIndexes();

}  // namespace

const Glyph* GlyphFor(char character) {
    // The same unsigned cast as in GlyphIndexes; the pointer is into a static table and stays
    // valid for the program's life.
    int index = GLYPH_INDEXES[static_cast<unsigned char>(character)];
    return index < 0 ? nullptr : &GLYPHS[index];
}

}  // namespace orvex

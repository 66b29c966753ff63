/*
 * Turns the label text and an optional date into a line of at most 64 characters and paints it,
 * glyph by glyph, into the top strip of an image, then stamps the marker. labelState is shared
 * with the Label command, which fills it before calling DrawLabel.
 */
#include "files/Label.h"

#include <algorithm>
#include <cstdio>

#include "files/FitsFields.h"
#include "files/LabelFont.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"

namespace orvex {

LabelState labelState;

void ResetLabelState() { labelState = LabelState{}; }

namespace {

constexpr std::uint16_t INK = 65535;
constexpr int STRIP_WORDS = LABEL_ROWS * IMAGE_STRIDE;  // 5120
static_assert(LABEL_CELLS * GLYPH_WIDTH == IMAGE_STRIDE, "the cells fill the 512-word rows");
static_assert(GLYPH_ROWS == LABEL_ROWS);

// Cell 63 overlaps the two padding columns (510, 511), which stay black:
// only an over-long line reaches that cell.
void DrawGlyph(const Glyph& glyph, int cell, std::uint16_t* image) {
    const int left = cell * GLYPH_WIDTH;
    // Clipped at the image columns: cell 63 starts at 504, so only 6 of its 8 pixels are drawn.
    const int width = std::min(GLYPH_WIDTH, IMAGE_COLUMNS - left);
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        std::uint16_t* pixel = image + r * IMAGE_STRIDE + left;
        for (int b = 0; b < width; ++b) pixel[b] = (glyph[r] & (0x80 >> b)) ? INK : 0;
    }
}

}  // namespace

std::string LabelDateText() {
    if (labelState.labelUseFitsDate) return " " + fitsFields.fitsTimeObs + " UT " + fitsFields.fitsDateObs;
    const CalendarTime now = ProgramClock().LocalTime();
    char text[48];
    std::snprintf(text, sizeof text, "  %02d:%02d:%02d UT %02d-%02d-%d", now.hour, now.minute, now.second, now.day,
                  now.month, now.year);
    return text;
}

std::string LabelLine(bool autoDate, const std::string& text) {
    // A text too long to centre starts at cell 0.
    const int room = LABEL_CELLS - static_cast<int>(std::min<std::size_t>(text.size(), LABEL_CELLS)) -
                     (autoDate ? LABEL_DATE_CELLS : 0);
    std::string line(static_cast<std::size_t>(std::max(room / 2, 0)), ' ');
    line += text;
    if (autoDate) line += LabelDateText();
    // Past cell 63 there is no room in the strip: the rest is left out.
    if (line.size() > LABEL_CELLS) line.resize(LABEL_CELLS);
    return line;
}

void DrawLabel(bool autoDate, const std::string& text, std::uint16_t* image) {
    const std::string line = LabelLine(autoDate, text);
    // Clearing first blackens the cells past the line's end and the padding columns; the marker is
    // written last, so it replaces any ink in pixels 0..5 of row 0.
    std::fill(image, image + STRIP_WORDS, std::uint16_t{0});
    for (int cell = 0; cell < static_cast<int>(line.size()); ++cell)
        if (const Glyph* glyph = GlyphFor(line[cell])) DrawGlyph(*glyph, cell, image);
    std::fill(image, image + LABEL_MARKER_PIXELS, LABEL_MARKER);
}

}  // namespace orvex

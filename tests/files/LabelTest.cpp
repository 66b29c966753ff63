/*
 * Checks the text label drawn over the top LABEL_ROWS rows of the main image: the font, where a
 * line is centred, how the date is added, how an over-long line is cut, and the command and option
 * clicks that drive it. Each of the 64 cells is 8 columns wide and 10 rows high. Cell reads a cell
 * back as one byte per row, with the leftmost column as the top bit. SetUp resets the label state,
 * fills the image with a pattern and keeps a copy in before. ExpectMarkerAndRestUntouched then
 * checks that drawing set the six marker pixels and touched nothing below the strip.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "files/FilesFixture.h"
#include "files/Label.h"
#include "files/LabelCommand.h"
#include "files/LabelFont.h"
#include "imaging/ImageStore.h"

namespace orvex {
namespace {

using Rows = std::array<std::uint8_t, 10>;

// BLANK is a cell with no pixel lit; the three glyphs are the font rows the tests expect for those
// characters.
constexpr Rows BLANK{};
constexpr Rows GLYPH_M = {0x00, 0x63, 0x77, 0x7F, 0x6B, 0x6B, 0x63, 0x63, 0x63, 0x00};
constexpr Rows GLYPH_4 = {0x00, 0x0C, 0x1C, 0x3C, 0x6C, 0x7E, 0x0C, 0x0C, 0x0C, 0x00};
constexpr Rows GLYPH_2 = {0x00, 0x3C, 0x66, 0x06, 0x0C, 0x18, 0x30, 0x62, 0x7E, 0x00};

class LabelTest : public testing::FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        // ResetLabelState runs first so options set by one test do not carry into the next.
        ResetLabelState();
        FillTestPattern(image);
        before = images.mainImage;
    }

    // What cell `cell` shows: one bit per pixel, 65535 as 1 and 0 as 0. A
    // pixel with any other value fails the test.
    Rows Cell(int cell, int firstRow = 0) const {
        Rows rows{};
        for (int r = 0; r < 10; ++r)
            for (int b = 0; b < 8; ++b) {
                const std::uint16_t pixel = image[(firstRow + r) * IMAGE_STRIDE + cell * 8 + b];
                // Row 0 of cell 0 starts with the six marker pixels, which hold LABEL_MARKER
                // rather than black or white, so they are left out of the cell.
                if (r == 0 && cell == 0 && b < 6) continue;  // the marker
                EXPECT_TRUE(pixel == 0 || pixel == 65535) << "cell " << cell << " row " << r << " bit " << b;
                // Column b of the cell becomes bit 0x80 >> b, so column 0 is the top bit.
                if (pixel == 65535) rows[r] |= static_cast<std::uint8_t>(0x80 >> b);
            }
        return rows;
    }

    // The cells of `line` drawn from cell 0 as the font has them; every
    // other cell black.
    void ExpectLine(const std::string& line) const {
        for (int cell = 0; cell < 64; ++cell) {
            // Cells past the end of line are expected to show a space, whose glyph is blank.
            const char c = cell < static_cast<int>(line.size()) ? line[cell] : ' ';
            const Glyph* glyph = GlyphFor(c);
            // A character with no glyph is expected to leave its cell black.
            const Rows expected = glyph ? Rows(*glyph) : BLANK;
            EXPECT_EQ(Cell(cell), expected) << "cell " << cell << " '" << c << "'";
        }
    }

    void ExpectMarkerAndRestUntouched() const {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(image[x], LABEL_MARKER) << x;
        EXPECT_TRUE(IsLabelled(image));
        // Every word from the first one below the strip to the end of the buffer must match the
        // copy taken before drawing.
        for (int i = LABEL_ROWS * IMAGE_STRIDE; i < IMAGE_BUFFER_WORDS; ++i)
            ASSERT_EQ(images.mainImage[i], before[i]) << "word " << i;
    }

    std::uint16_t* const image = images.mainImage.data();
    FrameBuffer before{};
};

// All 256 char values are tried, so a glyph for any character outside the list fails the test, and
// the number found must equal FONT_GLYPHS.
TEST_F(LabelTest, FontHasTheSixtySixCharactersAndNoOthers) {
    const std::string characters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/ -:";
    ASSERT_EQ(characters.size(), 66u);
    int glyphs = 0;
    for (int c = 0; c < 256; ++c) {
        const bool inFont = characters.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(GlyphFor(static_cast<char>(c)) != nullptr, inFont) << c;
        glyphs += GlyphFor(static_cast<char>(c)) != nullptr;
    }
    EXPECT_EQ(glyphs, FONT_GLYPHS);
    EXPECT_EQ(Rows(*GlyphFor('M')), GLYPH_M);
    EXPECT_EQ(Rows(*GlyphFor(' ')), BLANK);
    EXPECT_EQ(Rows(*GlyphFor('j')), (Rows{0x00, 0x18, 0x00, 0x38, 0x18, 0x18, 0x18, 0x18, 0x18, 0x70}));
}

// Text alone starts at (64 - 3) / 2 = 30, using integer division.
TEST_F(LabelTest, TextAloneIsCentredM42FromCell30) {
    DrawLabel(false, "M42", image);
    EXPECT_EQ(Cell(30), GLYPH_M);
    EXPECT_EQ(Cell(31), GLYPH_4);
    EXPECT_EQ(Cell(32), GLYPH_2);
    ExpectLine(std::string(30, ' ') + "M42");
    ExpectMarkerAndRestUntouched();
}

TEST_F(LabelTest, AutoDateShiftsTheText12CellsLeftAndAppendsTheLocalClock) {
    clock.SetCalendarStart({2026, 3, 9, 21, 5, 7, 0});
    EXPECT_EQ(LabelDateText(), "  21:05:07 UT 09-03-2026");
    DrawLabel(true, "M42", image);
    EXPECT_EQ(Cell(18), GLYPH_M);  // (64 - 3 - 24) / 2 = 18 = 30 - 12
    EXPECT_EQ(Cell(19), GLYPH_4);
    EXPECT_EQ(Cell(20), GLYPH_2);
    ExpectLine(std::string(18, ' ') + "M42  21:05:07 UT 09-03-2026");
    ExpectMarkerAndRestUntouched();

    // An even-length text moves by 12 cells too.
    EXPECT_EQ(LabelLine(false, "Orion"), std::string(29, ' ') + "Orion");
    EXPECT_EQ(LabelLine(true, "Orion").substr(0, 22), std::string(17, ' ') + "Orion");
}

TEST_F(LabelTest, AnEmptyTextStillClearsTheStripAndWritesTheMarker) {
    // The strip is first filled white. The check below then proves that every pixel of it except
    // the marker is set black, even with no text.
    for (int i = 0; i < LABEL_ROWS * IMAGE_STRIDE; ++i) image[i] = 65535;
    before = images.mainImage;
    DrawLabel(false, "", image);
    for (int i = 6; i < LABEL_ROWS * IMAGE_STRIDE; ++i) ASSERT_EQ(image[i], 0) << i;
    ExpectMarkerAndRestUntouched();
}

TEST_F(LabelTest, FitsDateReplacesTheClockAndItsDotLeavesAGap) {
    // With labelUseFitsDate set, the date text is built from fitsTimeObs and fitsDateObs instead
    // of the clock.
    labelState.labelUseFitsDate = true;
    fitsFields.fitsTimeObs = "21:29:30.45";
    fitsFields.fitsDateObs = "2026-03-10";
    EXPECT_EQ(LabelDateText(), " 21:29:30.45 UT 2026-03-10");
    DrawLabel(true, "M42", image);
    // Centred as for the 24 cells of the clock's text, though this one has 26.
    const std::string line = std::string(18, ' ') + "M42 21:29:30.45 UT 2026-03-10";
    // The dot of the time lands in cell 30. The font has no dot, so that cell stays black between
    // its neighbours.
    ASSERT_EQ(line[30], '.');
    EXPECT_EQ(Cell(30), BLANK);
    EXPECT_NE(Cell(29), BLANK);  // '0'
    EXPECT_NE(Cell(31), BLANK);  // '4'
    ExpectLine(line);
    ExpectMarkerAndRestUntouched();
}

TEST_F(LabelTest, CharactersOutsideTheFontLeaveTheirCellsBlack) {
    // Every second character is outside the font, so cells alternate between a glyph and black,
    // while the centring still counts all eleven characters.
    const std::string text = "a.b,c(d)e!f";
    DrawLabel(false, text, image);
    const int first = (64 - static_cast<int>(text.size())) / 2;  // 26
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const bool inFont = i % 2 == 0;
        EXPECT_EQ(Cell(first + i) != BLANK, inFont) << "'" << text[i] << "'";
    }
    ExpectLine(std::string(first, ' ') + text);
    ExpectMarkerAndRestUntouched();
}

TEST_F(LabelTest, AnOverLongLineIsCutAtCell63AndStaysInsideTheStrip) {
    // Centred as if the date took 24 cells, (64 - 30 - 24) / 2 = 5, but it
    // takes 1 + 40 + 4 + 20: the line would end at cell 99.
    labelState.labelUseFitsDate = true;
    fitsFields.fitsTimeObs = std::string(40, 'M');
    fitsFields.fitsDateObs = std::string(20, 'M');
    const std::string text(30, 'M');
    // LabelLine cuts the joined line at 64 characters, so only 28 of the 40 time characters
    // remain.
    const std::string line = std::string(5, ' ') + text + " " + std::string(28, 'M');
    ASSERT_EQ(line.size(), 64u);
    EXPECT_EQ(LabelLine(true, text), line);

    DrawLabel(true, text, image);
    // Cell 63 is checked column by column below instead, because its last two columns stay black
    // whatever the glyph.
    for (int cell = 0; cell < 63; ++cell)
        ASSERT_EQ(Cell(cell), line[cell] == 'M' ? GLYPH_M : BLANK) << cell;
    // Cell 63 ends at column 509: its last two columns, the row padding,
    // stay black.
    for (int r = 0; r < LABEL_ROWS; ++r) {
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(image[r * IMAGE_STRIDE + 504 + b], (GLYPH_M[r] & (0x80 >> b)) ? 65535 : 0) << r << "," << b;
        EXPECT_EQ(image[r * IMAGE_STRIDE + 510], 0) << r;
        EXPECT_EQ(image[r * IMAGE_STRIDE + 511], 0) << r;
    }
    ExpectMarkerAndRestUntouched();

    // A text of its own longer than the strip starts at cell 0, and what
    // does not fit does not wrap into the next row.
    FillTestPattern(image);
    const std::string longText = std::string(64, 'M') + std::string(16, '4');
    // (64 - 80) / 2 would be negative, so the line starts at cell 0 instead and keeps only its
    // first 64 characters.
    EXPECT_EQ(LabelLine(false, longText), std::string(64, 'M'));
    DrawLabel(false, longText, image);
    for (int cell = 0; cell < 63; ++cell) ASSERT_EQ(Cell(cell), GLYPH_M) << cell;
    ExpectMarkerAndRestUntouched();
}

// RunLabelCommand takes the dialog as a callback. The dialog opens with labelText cleared,
// whatever was set before, and returning true draws what the dialog left in labelText. Drawing
// makes no undo copy and redisplays once.
TEST_F(LabelTest, LabelCommandDrawsOnOkAndRedisplaysWithoutAnUndoCopy) {
    const FrameBuffer undoBefore = images.undoImage;
    labelState.labelText = "earlier";
    labelState.labelAutoDate = false;
    std::string shownText = "?";
    RunLabelCommand([&] {
        shownText = labelState.labelText;
        labelState.labelText = "M42";
        return true;
    });
    EXPECT_EQ(shownText, "");
    EXPECT_EQ(Cell(30), GLYPH_M);
    ExpectMarkerAndRestUntouched();
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
    EXPECT_TRUE(images.undoImage == undoBefore);
}

// Returning false leaves the image and the display as they were, even though the dialog changed
// labelText.
TEST_F(LabelTest, CancelledLabelCommandChangesNothing) {
    RunLabelCommand([] {
        labelState.labelText = "M42";
        return false;
    });
    EXPECT_TRUE(images.mainImage == before);
    EXPECT_TRUE(ui.loadedBitmaps.empty());
}

// Turning Auto Date off also turns Use FITs Date off. Turning Use FITs Date on also turns Auto
// Date on, but only when fitsDateObs is long enough: seven characters pass, while six or none are
// refused with a box and both options stay as they were. Turning Use FITs Date off needs no date.
TEST_F(LabelTest, DateOptionRules) {
    enum Click { AUTO_DATE, USE_FITS_DATE };
    const struct {
        bool autoDate, useFitsDate;
        const char* dateObs;
        Click click;
        bool autoAfter, fitsAfter, refused;
    } cases[] = {
        {true, false, "", AUTO_DATE, false, false, false},
        {false, false, "", AUTO_DATE, true, false, false},
        {true, true, "2026-03-10", AUTO_DATE, false, false, false},  // off takes FITS date along
        {true, false, "2026-03-10", USE_FITS_DATE, true, true, false},
        {false, false, "2026-03", USE_FITS_DATE, true, true, false},  // on brings Auto Date along
        {false, false, "2026-3", USE_FITS_DATE, false, false, true},  // 6 characters: not set
        {true, false, "", USE_FITS_DATE, true, false, true},
        {true, true, "", USE_FITS_DATE, true, false, false},  // switching off needs no date
    };
    for (const auto& c : cases) {
        labelState.labelAutoDate = c.autoDate;
        labelState.labelUseFitsDate = c.useFitsDate;
        fitsFields.fitsDateObs = c.dateObs;
        ui.boxes.clear();
        if (c.click == AUTO_DATE)
            LabelAutoDateClicked();
        else
            LabelUseFitsDateClicked();
        // where names the click and the starting state, so a failing case can be told apart from
        // the others.
        const std::string where = std::string(c.click == AUTO_DATE ? "Auto Date" : "Use FITs Date") + " clicked with " +
                                  (c.autoDate ? "auto" : "-") + "/" + (c.useFitsDate ? "fits" : "-") + " '" +
                                  c.dateObs + "'";
        EXPECT_EQ(labelState.labelAutoDate, c.autoAfter) << where;
        EXPECT_EQ(labelState.labelUseFitsDate, c.fitsAfter) << where;
        EXPECT_EQ(Boxes(), c.refused ? std::vector<std::string>{"Sorry, FITs date not set"} : std::vector<std::string>{})
            << where;
    }
}

}  // namespace
}  // namespace orvex

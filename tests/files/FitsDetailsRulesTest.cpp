// What the FITS details dialog takes from its edits: card texts, numbers
// and the time difference to UT.

#include "files/FitsDetailsRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

TEST(FitsDetailsRulesTest, TypedTextBecomesWhatACardCanCarry) {
    struct Case {
        std::u16string typed;
        std::size_t maxChars;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {u"M42 Orion ~!", FITS_TEXT_CHARS, "M42 Orion ~!"},           // printable ASCII as typed
        {u"two\nlines,\tit's\r", 254, "two lines, its "},              // breaks as spaces, the quote dropped
        {u"\u00d6l \u4e2d\U0001F600", FITS_TEXT_CHARS, "?l ???"},   // each UTF-16 unit outside ASCII: '?'
        {u"\x7f\x1f", FITS_TEXT_CHARS, "??"},                         // control characters
        {std::u16string(80, u'x'), FITS_TEXT_CHARS, std::string(67, 'x')},
        {u"2026-12-14T", FITS_DATE_CHARS, "2026-12-14"},               // all ten characters of a date
        {u"'''abc", 4, "a"},                                           // cut first, then quotes dropped
        {u"", FITS_TEXT_CHARS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CardText(c.typed, c.maxChars), c.stored);
    }
}

TEST(FitsDetailsRulesTest, NumbersAreReadAsTheCLibraryReadsThem) {
    struct Case {
        std::u16string typed;
        double value;
    };
    const std::vector<Case> cases = {
        {u"12.5 sq in", 12.5},                    // what follows a number is ignored
        {u"  -3e2", -300.0},                      // leading spaces, sign, exponent
        {u"80.000000", 80.0},
        {u"abc", 0.0},                            // no number
        {u"", 0.0},
        {u"7\u00b5s", 7.0},                       // ends at a character outside ASCII
        {u"\u00a0""5", 0.0},                       // a space outside ASCII is no space
        {u"1234567890123456789012", 1234567890123456789.0},  // only 19 characters are read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TypedCardNumber(c.typed), c.value);
    }
}

class FitsDetailsNumbersTest : public ProgramFixture {};

TEST_F(FitsDetailsNumbersTest, NumbersNoCardCanHoldAreRefusedAndTheOldValueKept) {
    struct Case {
        std::u16string typed;
        double stored;
        bool refused;
    };
    const std::vector<Case> cases = {
        {u"12.5", 12.5, false},
        {u"-1e-99", -1e-99, false},
        {u"abc", 0.0, false},  // no number reads as 0, as it always has
        {u"1e400", 80.0, true},
        {u"-1e-320", 80.0, true},
        {u"1e100", 80.0, true},
        {u"-2e-150", 80.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        const std::size_t boxesBefore = ui.BoxTexts().size();
        double field = 80.0;
        ReadCardNumber("Aperture (Sq. ins)", c.typed, field);
        EXPECT_EQ(field, c.stored);
        const std::vector<std::string> boxes = ui.BoxTexts();
        ASSERT_EQ(boxes.size(), boxesBefore + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(boxes.back(), "Aperture (Sq. ins) must be 0 or a number from 1E-99 to 9.9999999999E+99 in size.\n"
                                    "It stays at 80.000000.");
        }
    }
}

TEST(FitsDetailsRulesTest, FieldsAreShownAsTheirEditsShowThem) {
    EXPECT_EQ(ShownCardNumber(80), "80.000000");
    EXPECT_EQ(ShownCardNumber(0.0098), "0.009800");
    EXPECT_EQ(ShownLongText("guided" + std::string(249, ' ')), "guided");  // as read from the settings file
    EXPECT_EQ(ShownLongText(" inner  spaces "), " inner  spaces");
    EXPECT_EQ(ShownLongText("    "), "");
}

TEST(FitsDetailsRulesTest, TimeDifferenceStaysWithinElevenHours) {
    struct Case {
        int recorded;
        int steps;  // > 0 steps right, < 0 steps left
        int shown;
    };
    const Case cases[] = {{5, 0, 5},     {14, 0, 0},   {-12, 0, 0},   {-11, -1, -11},
                          {-10, -1, -11}, {10, 1, 11}, {11, 3, 11}, {0, -2, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recorded) + " " + std::to_string(c.steps));
        int value = StartingTimeDifference(c.recorded);
        for (int i = 0; i < std::abs(c.steps); ++i) value = SteppedTimeDifference(value, c.steps > 0 ? 1 : -1);
        EXPECT_EQ(value, c.shown);
    }
}

}  // namespace
}  // namespace orvex::testing

// The numbers of the header cards: whatever the value, the text fits the
// columns of a card and is a number every FITS reader takes.

#include "files/FitsCards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orvex::testing {
namespace {

TEST(FitsCardsTest, NumbersAlwaysFitTheirColumns) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::string text;
        bool holdable;  // written as it is
    };
    const std::vector<Case> cases = {
        {0.0098, "9.8000000000E-03", true},
        {80.0, "8.0000000000E+01", true},
        {-3e2, "-3.0000000000E+02", true},
        {0.0, "0.0000000000E+00", true},
        {9.9999999999e99, "9.9999999999E+99", true},
        {-1e-99, "-1.0000000000E-99", true},
        {INF, "0.0000000000E+00", false},
        {-INF, "0.0000000000E+00", false},
        {std::numeric_limits<double>::quiet_NaN(), "0.0000000000E+00", false},
        {1e100, "9.9999999999E+99", false},
        {-1e300, "-9.9999999999E+99", false},
        {9.99999999999e99, "9.9999999999E+99", false},  // rounds to 1E+100
        {1e-100, "0.0000000000E+00", false},
        {-1e-320, "0.0000000000E+00", false},           // subnormal
        {std::numeric_limits<double>::denorm_min(), "0.0000000000E+00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = FormatFitsNumber(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_LE(text.size(), 17u);  // from column 14 to column 30 at most
        EXPECT_EQ(IsFitsCardNumber(c.value), c.holdable);
    }
}

// What a card holds is read back whole: a negative value reaches column 30,
// and other programs right-justify their values to end there.
TEST(FitsCardsTest, NumbersReadBackFromTheirColumns) {
    struct Case {
        std::string value;  // columns 11..30
        double read;
    };
    const std::vector<Case> cases = {
        {"   9.8000000000E-03 ", 0.0098},
        {"   -9.8000000000E-03", -0.0098},
        {"   -3.0000000000E+02", -300.0},
        {"                  30", 30.0},
        {"   +8.0E+01         ", 80.0},
        {"                    ", 0.0},
        {"   T                ", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string card = "EXPTIME = " + c.value + " / exposure";
        card.resize(80, ' ');
        EXPECT_DOUBLE_EQ(ParseFitsNumber(reinterpret_cast<const std::uint8_t*>(card.data())), c.read);
    }
    for (double value : {-0.0098, -1e-99, -9.9999999999e99, 12.5}) {
        std::string card = "EXPTIME =    " + FormatFitsNumber(value);
        card.resize(80, ' ');
        EXPECT_DOUBLE_EQ(ParseFitsNumber(reinterpret_cast<const std::uint8_t*>(card.data())), value);
    }
}

}  // namespace
}  // namespace orvex::testing

// The number edits of Set Program Defaults: which typed texts are taken,
// which are clamped, which are refused, and what a refusal says.

#include "settings/DefaultsNumbers.h"

#include <optional>
#include <string>
#include <vector>

#include "settings/DefaultsControls.h"
#include "settings/DefaultsEdits.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

class DefaultsNumbersTest : public ProgramFixture {};

const DefaultsNumberField& Field(int id) {
    for (const DefaultsNumberField& field : DefaultsNumberFields())
        if (field.controlId == id) return field;
    ADD_FAILURE() << "no number field " << id;
    return DefaultsNumberFields().front();
}

TEST_F(DefaultsNumbersTest, TypedNumbersAreTakenClampedOrRefused) {
    struct Case {
        int id;
        std::string typed;
        std::optional<int> stored;  // nothing: refused
    };
    const std::vector<Case> cases = {
        // Taken as typed.
        {ID_RA_RATE, "-7", -7},
        {ID_RA_RATE, " +12 ", 12},              // sign and surrounding spaces
        {ID_RA_RATE, "-32768", -32768},         // the ends of a 16-bit word
        {ID_DEC_RATE, "32767", 32767},
        {ID_RA_BACKLASH, "20", 20},             // the most the settings file holds
        {ID_GUIDER_DEC_BACKLASH, "30", 30},
        {ID_GUIDER_DEC_RATE, "-3", -3},         // a 16-bit field
        {ID_HYSTERESIS_RA, "-5", -5},
        // Hysteresis above 20 becomes 20, however large.
        {ID_HYSTERESIS_DEC, "25", 20},
        {ID_HYSTERESIS_RA, "21", 20},
        {ID_GUIDER_HYSTERESIS_RA, "123456789", 20},
        // Refused: out of range.
        {ID_DEC_BACKLASH, "21", std::nullopt},
        {ID_RA_BACKLASH, "-1", std::nullopt},
        {ID_GUIDER_RA_BACKLASH, "31", std::nullopt},
        {ID_DEC_RATE, "40000", std::nullopt},
        {ID_RA_RATE, "-32769", std::nullopt},
        {ID_HYSTERESIS_DEC, "-32769", std::nullopt},
        // Refused: not a whole number.
        {ID_RA_RATE, "", std::nullopt},
        {ID_RA_RATE, "   ", std::nullopt},
        {ID_RA_RATE, "abc", std::nullopt},
        {ID_RA_RATE, "1.5", std::nullopt},
        {ID_RA_RATE, "5x", std::nullopt},
        {ID_RA_RATE, "+-5", std::nullopt},
        {ID_RA_RATE, "- 5", std::nullopt},
        {ID_HYSTERESIS_DEC, "1234567890", std::nullopt},  // ten digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.typed + "' in " + std::to_string(c.id));
        EXPECT_EQ(TypedDefaultsNumber(Field(c.id), c.typed), c.stored);
    }
}

TEST_F(DefaultsNumbersTest, ReadingStoresTheTakenAndReportsEachRefusal) {
    settings.guiderRaBacklash = 4;
    DefaultsEdits edits;
    edits.typed = {{ID_RA_RATE, "-7"},
                   {ID_HYSTERESIS_DEC, "25"},
                   {ID_GUIDER_DEC_RATE, "-3"},
                   {ID_DEC_RATE, "x"},
                   {ID_GUIDER_RA_BACKLASH, "31"},
                   {ID_GUIDER_HYSTERESIS_RA, "-40000"}};
    ReadDefaultsNumbers(edits);

    EXPECT_EQ(settings.raPixelsPerSec, -7);
    EXPECT_EQ(settings.hysteresisDec, 20);
    EXPECT_EQ(settings.guiderDecPixelsPerSec, -3);
    EXPECT_EQ(settings.decPixelsPerSec, 2);     // refused fields keep their values
    EXPECT_EQ(settings.guiderRaBacklash, 4);
    EXPECT_EQ(settings.guiderHysteresisRa, 0);
    EXPECT_EQ(settings.raBacklash, 0);          // untouched edits show the record
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{
                                 "Dec pixels per sec (Main Camera) must be a whole number from -32768 to 32767.\n"
                                 "It stays at 2.",
                                 "RA Backlash (AutoGuider) must be a whole number from 0 to 30.\nIt stays at 4.",
                                 "Hysteresis in RA (AutoGuider) must be a whole number from -32768 to 20.\n"
                                 "It stays at 0.",
                             }));
}

}  // namespace
}  // namespace orvex::testing

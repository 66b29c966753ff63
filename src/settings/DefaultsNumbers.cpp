/*
 * Reads the dialog's number edits into the record through the NUMBER_FIELDS table. Each entry
 * names its edit, a label for messages, a member pointer to either a 32-bit wide or a 16-bit
 * narrow field, and its range. WholeNumber parses the text, TypedDefaultsNumber clamps hysteresis
 * and checks the range, and ReadDefaultsNumbers stores each accepted value or shows a message and
 * leaves that field alone.
 */
#include "settings/DefaultsNumbers.h"

#include <charconv>

#include "base/Messages.h"
#include "settings/DefaultsControls.h"
#include "settings/SettingsCodec.h"

namespace orvex {
namespace {

constexpr int WORD_MIN = -32768;  // the settings file keeps these numbers as 16-bit words
constexpr int WORD_MAX = 32767;
// Nine digits top out at 999,999,999, below the int limit, so neither from_chars nor the later
// negation can overflow.
constexpr std::size_t MAX_DIGITS = 9;  // any such number fits an int
constexpr std::string_view SPACES = " \t\n\v\f\r";
constexpr std::string_view DIGITS = "0123456789";

using S = SettingsRecord;
// Only the two AutoGuider rates use the 16-bit member pointer; every other entry sets a 32-bit
// field, and each entry has exactly one non-null pointer.
constexpr std::array<DefaultsNumberField, 12> NUMBER_FIELDS = {{
    {ID_RA_RATE, "RA pixels per sec (Main Camera)", &S::raPixelsPerSec, nullptr, WORD_MIN, WORD_MAX, false},
    {ID_DEC_RATE, "Dec pixels per sec (Main Camera)", &S::decPixelsPerSec, nullptr, WORD_MIN, WORD_MAX, false},
    {ID_RA_BACKLASH, "RA Backlash (Main Camera)", &S::raBacklash, nullptr, 0, MAIN_BACKLASH_MAX, false},
    {ID_DEC_BACKLASH, "Dec Backlash (Main Camera)", &S::decBacklash, nullptr, 0, MAIN_BACKLASH_MAX, false},
    {ID_HYSTERESIS_RA, "Hysteresis in RA (Main Camera)", &S::hysteresisRa, nullptr, WORD_MIN, WORD_MAX, true},
    {ID_HYSTERESIS_DEC, "Hysteresis in Dec (Main Camera)", &S::hysteresisDec, nullptr, WORD_MIN, WORD_MAX, true},
    {ID_GUIDER_RA_RATE, "RA pixels per sec (AutoGuider)", nullptr, &S::guiderRaPixelsPerSec, WORD_MIN, WORD_MAX,
     false},
    {ID_GUIDER_DEC_RATE, "Dec pixels per sec (AutoGuider)", nullptr, &S::guiderDecPixelsPerSec, WORD_MIN, WORD_MAX,
     false},
    {ID_GUIDER_RA_BACKLASH, "RA Backlash (AutoGuider)", &S::guiderRaBacklash, nullptr, 0, GUIDER_BACKLASH_MAX,
     false},
    {ID_GUIDER_DEC_BACKLASH, "Dec Backlash (AutoGuider)", &S::guiderDecBacklash, nullptr, 0, GUIDER_BACKLASH_MAX,
     false},
    {ID_GUIDER_HYSTERESIS_RA, "Hysteresis in RA (AutoGuider)", &S::guiderHysteresisRa, nullptr, WORD_MIN, WORD_MAX,
     true},
    {ID_GUIDER_HYSTERESIS_DEC, "Hysteresis in Dec (AutoGuider)", &S::guiderHysteresisDec, nullptr, WORD_MIN,
     WORD_MAX, true},
}};

}  // namespace

const std::array<DefaultsNumberField, 12>& DefaultsNumberFields() { return NUMBER_FIELDS; }

std::optional<int> WholeNumber(std::string_view typed) {
    const std::size_t first = typed.find_first_not_of(SPACES);
    if (first == std::string_view::npos) return std::nullopt;
    // Trims both ends, so "  -12 \t" becomes "-12"; since a non-space was found, find_last_not_of
    // cannot fail here.
    typed = typed.substr(first, typed.find_last_not_of(SPACES) - first + 1);
    bool negative = false;
    if (typed.front() == '+' || typed.front() == '-') {
        negative = typed.front() == '-';
        typed.remove_prefix(1);
    }
    // A lone sign leaves nothing and is refused, as are letters, inner spaces, a second sign or
    // ten or more digits.
    if (typed.empty() || typed.size() > MAX_DIGITS || typed.find_first_not_of(DIGITS) != std::string_view::npos)
        return std::nullopt;
    int value = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), value);
    return negative ? -value : value;
}

std::optional<int> TypedDefaultsNumber(const DefaultsNumberField& field, std::string_view typed) {
    std::optional<int> value = WholeNumber(typed);
    if (!value) return std::nullopt;
    // The clamp runs before the range check, so "25" in a hysteresis edit stores 20 while "-40000"
    // is still refused.
    if (field.hysteresis && *value > HYSTERESIS_LIMIT) value = HYSTERESIS_LIMIT;
    if (*value < field.lowest || *value > field.highest) return std::nullopt;
    return value;
}

void ReadDefaultsNumbers(const TypedText& typed) {
    for (const DefaultsNumberField& field : DefaultsNumberFields()) {
        if (const std::optional<int> value = TypedDefaultsNumber(field, typed(field.controlId))) {
            // A refused field keeps its value and the later fields are still read, so one click
            // can show several messages.
            field.Set(*value);
            continue;
        }
        // For hysteresis fields the message names 20 as the top, the largest value such a field
        // can store.
        const int highest = field.hysteresis ? HYSTERESIS_LIMIT : field.highest;
        ShowMessage(MessageCode::FreeText, std::string(field.what) + " must be a whole number from " +
                                       std::to_string(field.lowest) + " to " + std::to_string(highest) +
                                       ".\nIt stays at " + std::to_string(field.Value()) + ".");
    }
}

}  // namespace orvex

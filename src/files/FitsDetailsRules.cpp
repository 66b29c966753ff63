/*
 * Turns what is typed in the FITS details dialog into header values: texts filtered to what a card
 * can carry, numbers parsed and then checked with IsFitsCardNumber, and the time difference held
 * within ±11 hours.
 */
#include "files/FitsDetailsRules.h"

#include <cstdio>
#include <cstdlib>

#include "base/Messages.h"
#include "files/FitsCards.h"

namespace orvex {

std::string CardText(std::u16string_view typed, std::size_t maxChars) {
    std::string text;
    // The cut to maxChars comes before filtering, so dropped quotes make the result shorter:
    // "M'31" with maxChars 3 is cut to "M'3" and gives "M3".
    for (char16_t c : typed.substr(0, maxChars)) {
        if (c == u'\n' || c == u'\r' || c == u'\t') text += ' ';
        else if (c == FITS_TEXT_QUOTE) continue;
        else if (c >= 32 && c < 127) text += static_cast<char>(c);
        else text += '?';
    }
    return text;
}

double TypedCardNumber(std::u16string_view typed) {
    // No number reads on past a character outside ASCII, so such a
    // character may stand for any that ends the number.
    std::string text;
    for (char16_t c : typed.substr(0, FITS_TYPED_NUMBER_CHARS)) text += c < 128 ? static_cast<char>(c) : '?';
    // strtod stops at the first character that cannot continue a number, so "12.5e3x" gives 12500
    // and "abc" gives 0.
    return std::strtod(text.c_str(), nullptr);
}

void ReadCardNumber(const std::string& what, std::u16string_view typed, double& field) {
    const double value = TypedCardNumber(typed);
    if (IsFitsCardNumber(value)) {
        field = value;
        return;
    }
    ShowMessage(MessageCode::FreeText, what + " must be 0 or a number from 1E-99 to 9.9999999999E+99 in size.\n"
                                       "It stays at " + ShownCardNumber(field) + ".");
}

std::string ShownCardNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string ShownLongText(const std::string& stored) {
    std::string shown(stored.c_str());  // the text ends at its terminator
    // For an all-space text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

int StartingTimeDifference(int recorded) {
    return recorded >= -TIME_DIFFERENCE_LIMIT && recorded <= TIME_DIFFERENCE_LIMIT ? recorded : 0;
}

int SteppedTimeDifference(int value, int step) {
    // At -11 or 11 the value comes back unchanged, and so does any value when the step is 0.
    if (step < 0 && value >= -TIME_DIFFERENCE_LIMIT + 1) return value - 1;
    if (step > 0 && value <= TIME_DIFFERENCE_LIMIT - 1) return value + 1;
    return value;
}

}  // namespace orvex

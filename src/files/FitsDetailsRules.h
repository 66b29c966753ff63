#pragma once
// What the FITS details dialog takes from its edits: texts a header card
// can carry, numbers read as the C library reads them, and the time
// difference to UT kept within eleven hours.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/FitsFields.h"

namespace orvex {

// How much of each edit is read back. The history and comment fields hold
// one character more than can be typed.
constexpr std::size_t FITS_TYPED_NUMBER_CHARS = 19;
constexpr std::size_t FITS_TYPED_LONG_TEXT_CHARS = FITS_LONG_TEXT_CHARS - 1;  // 254

// Closes a card's text value, so it can be no part of one.
constexpr char16_t FITS_TEXT_QUOTE = u'\'';

constexpr int TIME_DIFFERENCE_LIMIT = 11;  // hours either side of UT

// The first `maxChars` characters of `typed` as a header card carries them:
// printable ASCII kept, the quote dropped, tab and line breaks as spaces,
// anything else as '?'.
std::string CardText(std::u16string_view typed, std::size_t maxChars);

// The first 19 characters of `typed` read as a decimal number, the way the
// C library reads one: leading text that is no number gives 0, whatever
// follows a number is ignored.
double TypedCardNumber(std::u16string_view typed);

// Stores the number typed for `what` in `field` when a header card can
// hold it (IsFitsCardNumber); otherwise says so and keeps the old value.
void ReadCardNumber(const std::string& what, std::u16string_view typed, double& field);

// A number as its edit shows it ("%f": 80.000000).
std::string ShownCardNumber(double value);

// History or comment as its edit shows it: read from the settings file
// these texts come padded with spaces, which are not shown.
std::string ShownLongText(const std::string& stored);

// The time difference the dialog starts from: the recorded one, or 0 when
// it lies outside -11..11.
int StartingTimeDifference(int recorded);

// One step left (-1) or right (+1) of the time difference, which stops at
// -11 and 11.
int SteppedTimeDifference(int value, int step);

}  // namespace orvex

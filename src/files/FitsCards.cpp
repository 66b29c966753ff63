#include "files/FitsCards.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "files/FitsFields.h"
#include "imaging/ProcessingHistory.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Fills a card with spaces and puts `text` at its start (cut to 80).
void PlainCard(std::uint8_t* card, const std::string& text) {
    std::memset(card, ' ', CARD_BYTES);
    std::memcpy(card, text.data(), std::min(text.size(), CARD_BYTES));
}

// "KEYWORD=", four spaces, the number in "%11.10E".
void NumberCard(std::uint8_t* card, const char* keyword, double value) {
    PlainCard(card, std::string(keyword) + "    " + FormatFitsNumber(value));
}

// The date and time cards are written only when there is a date or time:
// other readers reject a DATE-OBS of '' as a date of an illegal form. A blank
// card keeps its place, so that every later card stays where it is.
void ObservationTimeCard(const char* prefix, const std::string& text, std::uint8_t* card) {
    if (text.find_first_not_of(' ') == std::string::npos) std::memset(card, ' ', CARD_BYTES);
    else EncodeCard(prefix, text, card);
}

bool ColumnsRead(const std::uint8_t* card, int firstColumn, const char* text) {
    return std::memcmp(card + firstColumn - 1, text, std::strlen(text)) == 0;
}

std::string Scientific(double value) {
    // std::to_chars ignores the locale that snprintf would follow (the
    // windowing layer sets the user's, which may write "9,8").
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 10);
    return std::string(buffer, result.ptr);
}

// The exponent `value` shows once rounded to ten decimals.
int ShownExponent(double value) {
    const std::string text = Scientific(value);
    return std::stoi(text.substr(text.find('e') + 1));
}

}  // namespace

bool IsFitsCardNumber(double value) {
    if (!std::isfinite(value)) return false;
    const int exponent = ShownExponent(value);
    return value == 0.0 || (exponent > -FITS_NUMBER_EXPONENT_LIMIT && exponent < FITS_NUMBER_EXPONENT_LIMIT);
}

std::string FormatFitsNumber(double value) {
    // A three-digit exponent would run past column 30, where a card's value
    // must end: larger numbers are clamped, smaller ones written as 0.
    if (!std::isfinite(value)) value = 0.0;
    else if (!IsFitsCardNumber(value))
        value = ShownExponent(value) > 0 ? std::copysign(FITS_NUMBER_LARGEST, value) : 0.0;
    std::string text = Scientific(value);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.size() < 11) text.insert(0, 11 - text.size(), ' ');
    return text;
}

double ParseFitsNumber(const std::uint8_t* card) {
    constexpr int FIRST = 13, LAST = 30;  // 0-based start, one past the end
    const char* begin = reinterpret_cast<const char*>(card) + FIRST;
    const char* end = reinterpret_cast<const char*>(card) + LAST;
    while (begin < end && *begin == ' ') ++begin;
    if (begin < end && *begin == '+') ++begin;
    double value = 0.0;
    if (std::from_chars(begin, end, value).ec != std::errc{}) return 0.0;
    return value;
}

void BuildFitsHeader(bool eightBit, FitsHeader& header) {
    std::uint8_t* h = header.data();
    std::memset(h, ' ', header.size());
    PlainCard(CardAt(h, 1), "SIMPLE  =                    T /");
    PlainCard(CardAt(h, CARD_BITPIX),
              eightBit ? "BITPIX  =                    8 /" : "BITPIX  =                   16 /");
    PlainCard(CardAt(h, CARD_NAXIS), "NAXIS   =                    2 /");
    PlainCard(CardAt(h, CARD_NAXIS1), "NAXIS1  =                  512 /");
    PlainCard(CardAt(h, CARD_NAXIS2), "NAXIS2  =                  290 /");

    EncodeCard("OBJECT  = '", settings.fitsObject, CardAt(h, 6));
    EncodeCard("TELESCOP= '", settings.fitsTelescope, CardAt(h, 7));
    EncodeCard("INSTRUME= '", settings.fitsInstrument, CardAt(h, 8));
    EncodeCard("OBSERVER= '", settings.fitsObserver, CardAt(h, 9));
    EncodeCard("ORIGIN  = '", settings.fitsOrigin, CardAt(h, 10));
    ObservationTimeCard("DATE-OBS= '", fitsFields.fitsDateObs, CardAt(h, CARD_DATE_OBS));
    ObservationTimeCard("TIME-OBS= '", fitsFields.fitsTimeObs, CardAt(h, CARD_TIME_OBS));
    for (int i = 0; i < HISTORY_LINES; ++i) {
        const HistoryLine& line = processingHistory[i];
        std::string text(line.data(), strnlen(line.data(), line.size()));
        EncodeCard("HISTORY = '", text, CardAt(h, CARD_FIRST_PROCESSING + i));
    }
    EncodeChunkCards("HISTORY = '", settings.fitsHistory, CardAt(h, CARD_FIRST_HISTORY));
    EncodeChunkCards("COMMENT = '", settings.fitsComment, CardAt(h, CARD_FIRST_COMMENT));

    bool zeroBzero = settings.unsignedIntegerFormat || eightBit;
    PlainCard(CardAt(h, CARD_BZERO), zeroBzero ? BZERO_ZERO_CARD : BZERO_SIGNED_CARD);
    PlainCard(CardAt(h, 37), "BSCALE  =   +1.0000000000E+00");
    NumberCard(CardAt(h, CARD_PIXWIDTH), "PIXWIDTH=", fitsFields.fitsPixelWidth);
    NumberCard(CardAt(h, CARD_PIXHEIGH), "PIXHEIGH=", fitsFields.fitsPixelHeight);
    PlainCard(CardAt(h, 40), settings.unsignedIntegerFormat ? "SATURATE=                65535"
                                                           : "SATURATE=                32768");
    NumberCard(CardAt(h, CARD_EXPTIME), "EXPTIME =", fitsFields.fitsExposure);
    NumberCard(CardAt(h, CARD_FOCALLEN), "FOCALLEN=", settings.focalLength);
    NumberCard(CardAt(h, CARD_APERTURE), "APERTURE=", settings.aperture);
    EncodeCard("FILTER  = '", settings.fitsFilter, CardAt(h, CARD_FILTER));
    PlainCard(CardAt(h, CARD_END), "END");
    // Cards 46 to 72 stay blank.
}

bool HasOwnGeometry(const std::uint8_t* header, bool eightBit) {
    return ColumnsRead(CardAt(header, CARD_BITPIX), 29, eightBit ? " 8" : "16") &&
           ColumnsRead(CardAt(header, CARD_NAXIS), 30, "2") &&
           ColumnsRead(CardAt(header, CARD_NAXIS1), 28, "512") && ColumnsRead(CardAt(header, CARD_NAXIS2), 28, "290");
}

bool IsZeroBzeroCard(const std::uint8_t* card) { return std::memcmp(card, BZERO_ZERO_CARD, 29) == 0; }

}  // namespace orvex

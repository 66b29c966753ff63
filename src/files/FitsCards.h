#pragma once
// The header of the program's FITS files: 72 cards of 80 ASCII characters
// (two blocks of 2880 bytes) in a fixed order, so that the reader can find
// every value by position. The earlier forms of the file had one block of
// 36 cards (the first 35 of today's and one more).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/SettingsCards.h"

namespace orvex {

constexpr std::size_t FITS_BLOCK_BYTES = 2880;
constexpr std::size_t FITS_HEADER_CARDS = 72;
constexpr std::size_t FITS_HEADER_BYTES = FITS_HEADER_CARDS * CARD_BYTES;  // 5760
constexpr std::size_t FITS_OLD_HEADER_CARDS = 36;

// Card numbers (1-based, as in the header listing).
constexpr int CARD_BITPIX = 2;
constexpr int CARD_NAXIS = 3;
constexpr int CARD_NAXIS1 = 4;
constexpr int CARD_NAXIS2 = 5;
constexpr int CARD_OBJECT = 6;         // then telescope, instrument, observer,
constexpr int CARD_DATE_OBS = 11;      // origin, date, time; the date and time
constexpr int CARD_TIME_OBS = 12;      // cards are blank when there is none
constexpr int CARD_FIRST_PROCESSING = 13;  // 15 processing history lines
constexpr int CARD_FIRST_HISTORY = 28;     // 4 chunks of fitsHistory
constexpr int CARD_FIRST_COMMENT = 32;     // 4 chunks of fitsComment
constexpr int CARD_BZERO = 36;
constexpr int CARD_PIXWIDTH = 38;
constexpr int CARD_PIXHEIGH = 39;
constexpr int CARD_EXPTIME = 41;
constexpr int CARD_FOCALLEN = 42;
constexpr int CARD_APERTURE = 43;
constexpr int CARD_FILTER = 44;
constexpr int CARD_END = 45;

// The BZERO card of unsigned data (and of every 8-bit file).
constexpr const char* BZERO_ZERO_CARD = "BZERO   =   +0.0000000000E+00";
constexpr const char* BZERO_SIGNED_CARD = "BZERO   =   +3.2768000000E+04";

using FitsHeader = std::array<std::uint8_t, FITS_HEADER_BYTES>;

// The 80 bytes of card `number` (1-based) within a header.
inline std::uint8_t* CardAt(std::uint8_t* header, int number) { return header + (number - 1) * CARD_BYTES; }
inline const std::uint8_t* CardAt(const std::uint8_t* header, int number) {
    return header + (number - 1) * CARD_BYTES;
}

// The 72 cards for the current header fields: the settings' texts and
// numbers, fitsFields, processingHistory and unsignedIntegerFormat.
// 8-bit files always get BZERO 0: their bytes are the pixels' high bytes,
// never offset, and any other reader would add a BZERO of 32768 to them.
void BuildFitsHeader(bool eightBit, FitsHeader& header);

// Card numbers keep a two-digit exponent, so that even a negative one ends
// by column 30.
constexpr int FITS_NUMBER_EXPONENT_LIMIT = 100;
constexpr double FITS_NUMBER_LARGEST = 9.9999999999e99;

// True when FormatFitsNumber writes `value` as it is: finite, 0 or of a
// size from 1E-99 to 9.9999999999E+99 once rounded.
bool IsFitsCardNumber(double value);

// `value` in the C format "%11.10E" ("9.8000000000E-03"), independent of
// the process locale. What no card can hold is written in its place: 0 for
// a value that is not finite or rounds below 1E-99 in size, +-9.9999999999E+99
// for one that rounds to 1E+100 or more.
std::string FormatFitsNumber(double value);

// The number in columns 14..30 of a card (leading spaces and a '+'
// skipped); 0 when there is none. A positive value written here fills
// columns 14..29, a negative one reaches column 30, where a fixed-format
// value of another program ends too.
double ParseFitsNumber(const std::uint8_t* card);

// True when cards 2 to 5 describe 16-bit (or, with `eightBit`, 8-bit),
// 2-axis, 512 x 290 data at the columns this program writes them ("16" or
// " 8" in columns 29-30 of card 2, "2" in column 30 of card 3, "512" and
// "290" in columns 28-30 of cards 4 and 5). Keywords are not compared.
bool HasOwnGeometry(const std::uint8_t* header, bool eightBit = false);

// True when the first 29 characters of the card read
// "BZERO   =   +0.0000000000E+00".
bool IsZeroBzeroCard(const std::uint8_t* card);

}  // namespace orvex

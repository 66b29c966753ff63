/*
 * Reads the program's FITS files by fixed card positions. The header is read card by card into a
 * FitsHeader, and its geometry is checked as soon as card 5 arrives. Texts and numbers are then
 * copied into settings, fitsFields and processingHistory. Last, the big-endian data goes into a
 * shared byte buffer and is converted into a frame. ReadFits fills mainImage for four header
 * kinds, while ReadFitsOperand fills any frame buffer and takes fewer header fields; each path
 * overload only opens an InputFile for the stream overload.
 */
#include "files/FitsReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "files/FitsCards.h"
#include "files/FitsFields.h"
#include "platform/InputFile.h"
#include "imaging/ProcessingHistory.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr int SHORT_ROWS = 256;
// 64 × 4096 = 262144 bytes cover rows 0..255, and 17 × 2048 = 34816 bytes cover rows 256..289.
constexpr std::size_t FIRST_READ_BYTES = 4096;  // 64 reads: rows 0..255
constexpr std::size_t FIRST_READS = 64;
constexpr std::size_t LAST_READ_BYTES = 2048;   // 17 reads: rows 256..289
constexpr std::size_t LAST_READS = 17;
constexpr std::uint32_t SIGNED_OFFSET = 32768;

// One byte buffer for every read; nothing is allocated per frame.
std::array<std::uint8_t, IMAGE_WORDS * 2> dataBytes;

// Reads `cards` cards, one read of 80 bytes each, and checks the geometry
// as soon as card 5 is in.
FitsReadResult ReadHeader(InputFile& file, std::size_t cards, FitsHeader& header, bool eightBit = false) {
    for (std::size_t n = 1; n <= cards; ++n) {
        if (!file.ReadAll(CardAt(header.data(), static_cast<int>(n)), CARD_BYTES)) return FitsReadResult::Failed;
        // Checking at card 5 ends the read early and returns NotOurs rather than Failed, so a
        // foreign file is told apart from a short one.
        if (n == CARD_NAXIS2 && !HasOwnGeometry(header.data(), eightBit)) return FitsReadResult::NotOurs;
    }
    return FitsReadResult::Ok;
}

// Reads the data of `rows` rows (256 or 290) into dataBytes.
bool ReadData(InputFile& file, int rows) {
    std::uint8_t* at = dataBytes.data();
    for (std::size_t i = 0; i < FIRST_READS; ++i, at += FIRST_READ_BYTES)
        if (!file.ReadAll(at, FIRST_READ_BYTES)) return false;
    // Kind 1 data ends after 256 rows, so the second group of reads is skipped.
    if (rows == SHORT_ROWS) return true;
    for (std::size_t i = 0; i < LAST_READS; ++i, at += LAST_READ_BYTES)
        if (!file.ReadAll(at, LAST_READ_BYTES)) return false;
    return true;
}

// An 8-bit file keeps only the high byte of each pixel.
bool ReadEightBitData(InputFile& file, std::uint16_t* destination) {
    if (!file.ReadAll(dataBytes.data(), IMAGE_WORDS)) return false;
    // Shifting left by 8 multiplies the byte by 256: byte 200 becomes 51200.
    for (int i = 0; i < IMAGE_WORDS; ++i) destination[i] = static_cast<std::uint16_t>(dataBytes[i] << 8);
    return true;
}

void StoreData(std::uint16_t* destination, int rows, std::uint32_t offset) {
    for (int i = 0; i < rows * IMAGE_STRIDE; ++i) {
        // The first byte of each pair is the high byte. With offset 32768 a stored 0 becomes
        // 32768, and a stored 32768 gives 65536, which the 0xFFFF mask wraps to 0.
        std::uint32_t stored = static_cast<std::uint32_t>(dataBytes[2 * i]) << 8 | dataBytes[2 * i + 1];
        destination[i] = static_cast<std::uint16_t>((stored + offset) & 0xFFFF);
    }
    // Words after the rows read (rows 256..289 for kind 1) are zeroed, so nothing of the previous
    // frame remains.
    std::fill(destination + rows * IMAGE_STRIDE, destination + IMAGE_WORDS, 0);
}

bool IsBlankCard(const std::uint8_t* card) {
    return std::all_of(card, card + CARD_BYTES, [](std::uint8_t c) { return c == ' '; });
}

// A blank card (the date or time of a picture that has none) holds no text.
std::string TextOf(const FitsHeader& header, int card, std::size_t limit) {
    if (IsBlankCard(CardAt(header.data(), card))) return {};
    // Any card with a non-space byte goes through CardValue, and its result is then cut to `limit`
    // characters.
    std::string text = CardValue(CardAt(header.data(), card));
    if (text.size() > limit) text.resize(limit);
    return text;
}

void StoreTexts(const FitsHeader& header) {
    settings.fitsObject = TextOf(header, CARD_OBJECT, FITS_TEXT_CHARS);
    settings.fitsTelescope = TextOf(header, CARD_OBJECT + 1, FITS_TEXT_CHARS);
    settings.fitsInstrument = TextOf(header, CARD_OBJECT + 2, FITS_TEXT_CHARS);
    settings.fitsObserver = TextOf(header, CARD_OBJECT + 3, FITS_TEXT_CHARS);
    settings.fitsOrigin = TextOf(header, CARD_OBJECT + 4, FITS_TEXT_CHARS);
    fitsFields.fitsDateObs = TextOf(header, CARD_DATE_OBS, FITS_DATE_CHARS);
    fitsFields.fitsTimeObs = TextOf(header, CARD_TIME_OBS, FITS_TIME_CHARS);
    for (int i = 0; i < HISTORY_LINES; ++i) {
        std::string line = TextOf(header, CARD_FIRST_PROCESSING + i, HISTORY_LINE_CHARS - 1);
        // The line is zeroed first, so a line shorter than the old one leaves none of its bytes
        // behind.
        processingHistory[i].fill('\0');
        std::memcpy(processingHistory[i].data(), line.data(), line.size());
    }
    settings.fitsHistory = ChunkCardsValue(CardAt(header.data(), CARD_FIRST_HISTORY));
    settings.fitsComment = ChunkCardsValue(CardAt(header.data(), CARD_FIRST_COMMENT));
}

// Takes unsignedIntegerFormat from the BZERO card; returns the offset that
// turns a stored word back into the pixel.
std::uint32_t TakeSignedness(const FitsHeader& header) {
    // Only an exact match of the zero BZERO card marks the data unsigned. Any other text there is
    // read as signed, with offset 32768.
    settings.unsignedIntegerFormat = IsZeroBzeroCard(CardAt(header.data(), CARD_BZERO));
    return settings.unsignedIntegerFormat ? 0 : SIGNED_OFFSET;
}

void StoreCurrentFormFields(const FitsHeader& header) {
    fitsFields.fitsPixelWidth = ParseFitsNumber(CardAt(header.data(), CARD_PIXWIDTH));
    fitsFields.fitsPixelHeight = ParseFitsNumber(CardAt(header.data(), CARD_PIXHEIGH));
    fitsFields.fitsExposure = ParseFitsNumber(CardAt(header.data(), CARD_EXPTIME));
    settings.focalLength = ParseFitsNumber(CardAt(header.data(), CARD_FOCALLEN));
    settings.aperture = ParseFitsNumber(CardAt(header.data(), CARD_APERTURE));
    settings.fitsFilter = TextOf(header, CARD_FILTER, FITS_TEXT_CHARS);
}

}  // namespace

FitsReadResult ReadFits(const std::string& path, int kind) {
    InputFile file(path);
    return ReadFits(file, kind);
}

FitsReadResult ReadFits(InputFile& file, int kind) {
    // Kinds outside 1..4 are refused before anything is read.
    if (kind < FITS_KIND_ONE_BLOCK_SHORT || kind > FITS_KIND_EIGHT_BIT) return FitsReadResult::Failed;
    if (!file.IsOpen()) return FitsReadResult::Failed;

    FitsHeader header;
    const bool eightBit = kind == FITS_KIND_EIGHT_BIT;
    // Kind 4 shares the 72-card header of kind 3, but its data takes its own path below.
    const bool current = kind == FITS_KIND_CURRENT || eightBit;
    FitsReadResult result =
        ReadHeader(file, current ? FITS_HEADER_CARDS : FITS_OLD_HEADER_CARDS, header, eightBit);
    if (result != FitsReadResult::Ok) return result;

    StoreTexts(header);
    if (eightBit) {
        StoreCurrentFormFields(header);
        if (!ReadEightBitData(file, images.mainImage.data())) return FitsReadResult::Failed;
        // Reached only when the whole frame is stored, because every read failure has already
        // returned.
        MainImageReplaced();
        return FitsReadResult::Ok;
    }
    std::uint32_t offset = SIGNED_OFFSET;
    if (current) {
        offset = TakeSignedness(header);
        StoreCurrentFormFields(header);
    } else {
        // For kinds 1 and 2 the pixel sizes, exposure, focal length, aperture and filter keep the
        // values they had.
        settings.unsignedIntegerFormat = false;  // the older forms were always signed
    }

    // Kind 2 reads all IMAGE_ROWS rows; kind 1 reads 256, and StoreData zeroes the rest.
    int rows = kind == FITS_KIND_ONE_BLOCK_SHORT ? SHORT_ROWS : IMAGE_ROWS;
    if (!ReadData(file, rows)) return FitsReadResult::Failed;
    StoreData(images.mainImage.data(), rows, offset);
    MainImageReplaced();
    return FitsReadResult::Ok;
}

FitsReadResult ReadFitsOperand(const std::string& path, std::uint16_t* destination) {
    InputFile file(path);
    return ReadFitsOperand(file, destination);
}

FitsReadResult ReadFitsOperand(InputFile& file, std::uint16_t* destination) {
    if (!file.IsOpen()) return FitsReadResult::Failed;
    FitsHeader header;
    FitsReadResult result = ReadHeader(file, FITS_HEADER_CARDS, header);
    if (result != FitsReadResult::Ok) return result;

    // This also sets the global unsignedIntegerFormat, as ReadFits does for kind 3.
    std::uint32_t offset = TakeSignedness(header);
    fitsFields.fitsPixelWidth = ParseFitsNumber(CardAt(header.data(), CARD_PIXWIDTH));
    if (!ReadData(file, IMAGE_ROWS)) return FitsReadResult::Failed;
    // mainImage is not written here, so no MainImageReplaced call follows.
    StoreData(destination, IMAGE_ROWS, offset);
    return FitsReadResult::Ok;
}

}  // namespace orvex

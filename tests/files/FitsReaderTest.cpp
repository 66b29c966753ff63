/*
 * Tests reading FITS files back into the image store and settings: files that WriteFits makes in
 * 16 and 8 bits, earlier shorter and one-block forms built from those bytes, and altered or cut
 * copies that must be refused. ReadImageFile reads a whole picture with its header fields and
 * shows messages, ReadFits returns a result without the dialog path, and ReadFitsOperand loads a
 * second buffer and takes only the number format and pixel width from the header. Files are
 * written through program paths and read or patched at the disk paths Mapped gives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/Messages.h"
#include "files/FitsFields.h"
#include "files/FitsReader.h"
#include "files/FitsWriter.h"
#include "files/ImageFileReader.h"
#include "imaging/ProcessingHistory.h"
#include "FilesFixture.h"
#include "imaging/ImageStore.h"
#include "imaging/DisplayState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using testing::Bytes;

class FitsReaderTest : public testing::FilesFixture {
protected:
    // Writes mainImage as a 16-bit file and returns its bytes.
    Bytes WriteCurrent(const std::string& path) {
        // false asks for 16-bit data; the bytes are read back from the disk path that Mapped gives
        // for the program path.
        EXPECT_EQ(WriteFits(path, images.mainImage.data(), false), FileWriteResult::Ok);
        return ReadBytes(Mapped(path));
    }

    // A file of an older form made from a current one: cards 1 to 35 and a
    // blank card, then `rows` rows of data, then spaces up to `size`.
    static Bytes OlderForm(const Bytes& current, int rows, std::size_t size) {
        // The first 35 cards and one blank card make a single 2880-byte header block; the current
        // form's data starts after two blocks, at 5760, and each row takes 1024 bytes, 512 words
        // of two bytes.
        Bytes older(current.begin(), current.begin() + 35 * 80);
        older.resize(36 * 80, ' ');
        older.insert(older.end(), current.begin() + 5760, current.begin() + 5760 + rows * 1024);
        older.resize(size, ' ');
        return older;
    }

    // Card and column are 1-based, as FITS counts them, so card 1 column 1 is the file's first
    // byte.
    static void Overwrite(Bytes& file, int card, int column, const char* text) {
        std::memcpy(file.data() + (card - 1) * 80 + column - 1, text, std::strlen(text));
    }

    // Compares only the first rows rows of 512 words, as written from the start of mainImage.
    bool ImageMatches(const FrameBuffer& expected, int rows) const {
        return std::equal(expected.begin(), expected.begin() + rows * 512, images.mainImage.begin());
    }
};

TEST_F(FitsReaderTest, SignedAndUnsignedFilesGiveBackTheSamePixels) {
    // Both number formats are written, with 0 and 65535 at the start so that the lowest and
    // highest words must survive the signed offset.
    for (bool unsignedFormat : {false, true}) {
        FillTestPattern(images.mainImage.data());
        images.mainImage[0] = 0;
        images.mainImage[1] = 65535;
        FrameBuffer saved = images.mainImage;
        settings.unsignedIntegerFormat = unsignedFormat;
        WriteCurrent("c:\\ROUND.FIT");

        images.mainImage.fill(0x5555);
        // The setting is set opposite to the file, so a match shows the file's BZERO chose the
        // format and the setting was updated from it.
        settings.unsignedIntegerFormat = !unsignedFormat;  // the file's BZERO decides
        ReadImageFile("c:\\ROUND.FIT");

        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(ImageMatches(saved, IMAGE_ROWS)) << unsignedFormat;  // all 512 columns
        EXPECT_EQ(settings.unsignedIntegerFormat, unsignedFormat);
    }
}

TEST_F(FitsReaderTest, EightBitFilesOpenWithEachByteAsTheHighByte) {
    FillTestPattern(images.mainImage.data());
    images.mainImage[1] = 0xFFFF;
    const FrameBuffer saved = images.mainImage;
    settings.aperture = 12.5;
    settings.unsignedIntegerFormat = false;
    ASSERT_EQ(WriteFits("c:\\EIGHT.FIT", images.mainImage.data(), true), FileWriteResult::Ok);
    // 155520 bytes is a whole number of 2880-byte blocks, holding one byte per pixel.
    ASSERT_EQ(ReadBytes(Mapped("c:\\EIGHT.FIT")).size(), 155520u);

    images.mainImage.fill(0x5555);
    settings.aperture = 0;
    ReadImageFile("c:\\EIGHT.FIT");

    EXPECT_TRUE(ui.boxes.empty());
    // Only each word's high byte is stored in 8 bits, so reading back gives the high byte with the
    // low one cleared.
    for (int i = 0; i < IMAGE_WORDS; ++i)
        ASSERT_EQ(images.mainImage[i], saved[i] & 0xFF00) << i;  // all 512 columns
    EXPECT_EQ(settings.aperture, 12.5);
    EXPECT_FALSE(settings.unsignedIntegerFormat);  // BZERO 0 says nothing of the 16-bit format
}

TEST_F(FitsReaderTest, HeaderFieldsComeBack) {
    settings.fitsObject = "M42";
    settings.fitsTelescope = "LX200";
    settings.fitsInstrument = "K7";
    settings.fitsObserver = "J. Smith";
    settings.fitsOrigin = "Garden";
    settings.fitsComment = "Seeing good";
    settings.fitsFilter = "Red";
    settings.focalLength = 80;
    settings.aperture = 12.5;
    fitsFields.fitsDateObs = "2026-03-10";
    fitsFields.fitsTimeObs = "21:29:30.45";
    fitsFields.fitsPixelWidth = 0.0098;
    fitsFields.fitsPixelHeight = 0.0126;
    fitsFields.fitsExposure = 1.5;
    std::snprintf(processingHistory[0].data(), HISTORY_LINE_CHARS, "Median");
    std::snprintf(processingHistory[1].data(), HISTORY_LINE_CHARS, "Flat field");
    WriteCurrent("c:\\M42.FIT");

    // The fields set above are cleared by the read before the header is taken, so each value
    // checked here came from the file.
    ReadImageFile("c:\\M42.FIT");  // clears everything first

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(settings.fitsObject, "M42");
    EXPECT_EQ(settings.fitsTelescope, "LX200");
    EXPECT_EQ(settings.fitsInstrument, "K7");
    EXPECT_EQ(settings.fitsObserver, "J. Smith");
    EXPECT_EQ(settings.fitsOrigin, "Garden");
    EXPECT_EQ(fitsFields.fitsDateObs, "2026-03-10");
    EXPECT_EQ(fitsFields.fitsTimeObs, "21:29:30.45");
    EXPECT_STREQ(processingHistory[0].data(), "Median");
    EXPECT_STREQ(processingHistory[1].data(), "Flat field");
    EXPECT_EQ(processingHistory[2][0], '\0');
    // Chunks are read back whole: the padding spaces stay.
    EXPECT_EQ(settings.fitsComment, "Seeing good" + std::string(255 - 11, ' '));
    EXPECT_EQ(settings.fitsFilter, "Red");
    EXPECT_EQ(fitsFields.fitsPixelWidth, 0.0098);
    EXPECT_EQ(fitsFields.fitsPixelHeight, 0.0126);
    EXPECT_EQ(fitsFields.fitsExposure, 1.5);
    EXPECT_EQ(settings.focalLength, 80.0);
    EXPECT_EQ(settings.aperture, 12.5);
    EXPECT_EQ(display.currentFileName, "c:\\M42.FIT");
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
}

// A file written with no date or time set reads back as empty date and time, even over values
// already in memory.
TEST_F(FitsReaderTest, BlankDateAndTimeCardsReadAsNoDate) {
    settings.fitsObject = "M42";
    FillTestPattern(images.mainImage.data());
    const FrameBuffer written = images.mainImage;
    WriteCurrent("c:\\UNDATED.FIT");
    fitsFields.fitsDateObs = "2026-03-10";
    fitsFields.fitsTimeObs = "21:29:30.45";

    ReadImageFile("c:\\UNDATED.FIT");

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(fitsFields.fitsDateObs, "");
    EXPECT_EQ(fitsFields.fitsTimeObs, "");
    EXPECT_EQ(settings.fitsObject, "M42");
    EXPECT_TRUE(ImageMatches(written, IMAGE_ROWS));
}

// 300 characters are written across four chunks, but only the first 255 come back into the history
// setting.
TEST_F(FitsReaderTest, A300CharacterHistoryIsWrittenInFourChunksAndReadBackAs255) {
    std::string history;
    for (int i = 0; i < 300; ++i) history += static_cast<char>('A' + i % 26);
    settings.fitsHistory = history;
    WriteCurrent("c:\\H.FIT");
    settings.fitsHistory.clear();

    EXPECT_EQ(ReadFits("c:\\H.FIT", FITS_KIND_CURRENT), FitsReadResult::Ok);

    EXPECT_EQ(settings.fitsHistory, history.substr(0, 255));
}

TEST_F(FitsReaderTest, TheEarlierUnpaddedFormIsReadAsTheCurrentOne) {
    FillTestPattern(images.mainImage.data());
    FrameBuffer saved = images.mainImage;
    settings.unsignedIntegerFormat = true;
    Bytes file = WriteCurrent("c:\\NEW.FIT");
    // The cut leaves a shorter file than the current writer makes; it must still read as the
    // current form and as the same pixels.
    file.resize(303040);  // files of earlier versions ended 320 bytes short of a block
    WriteBytes(Mapped("c:\\OLD.FIT"), file);
    images.mainImage.fill(0);
    settings.unsignedIntegerFormat = false;

    ReadImageFile("c:\\OLD.FIT");

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ImageMatches(saved, IMAGE_ROWS));
    EXPECT_TRUE(settings.unsignedIntegerFormat);

    // The operand reader accepts the same shorter form, filling secondImage with the whole saved
    // picture.
    EXPECT_EQ(ReadOperandFile("c:\\OLD.FIT"), OperandResult::Ok);
    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + IMAGE_WORDS, images.secondImage.begin()));
}

TEST_F(FitsReaderTest, OlderOneBlockFormsAreSignedAndKeepTheirRows) {
    FillTestPattern(images.mainImage.data());
    FrameBuffer saved = images.mainImage;
    settings.fitsObject = "M31";
    Bytes current = WriteCurrent("c:\\NEW.FIT");
    struct Case {
        std::size_t size;
        int rows;
    };
    // Each case is an older single-header-block form with its own size and row count; rows beyond
    // those in the file must come back as 0.
    for (const Case& c : {Case{300160, 290}, Case{267840, 256}}) {
        WriteBytes(Mapped("c:\\OLDER.FIT"), OlderForm(current, c.rows, c.size));
        images.mainImage.fill(0x5555);
        // The setting starts as unsigned so that reading these forms is seen to set it back to
        // signed.
        settings.unsignedIntegerFormat = true;

        ReadImageFile("c:\\OLDER.FIT");

        EXPECT_TRUE(ui.boxes.empty()) << c.size;
        EXPECT_TRUE(ImageMatches(saved, c.rows)) << c.size;
        EXPECT_TRUE(std::all_of(images.mainImage.begin() + c.rows * 512, images.mainImage.begin() + IMAGE_WORDS,
                                [](std::uint16_t p) { return p == 0; }))
            << c.size;
        EXPECT_FALSE(settings.unsignedIntegerFormat) << c.size;
        EXPECT_EQ(settings.fitsObject, "M31") << c.size;
    }
}

TEST_F(FitsReaderTest, FilesWithOtherGeometryAreNotOurs) {
    struct Case {
        int card;
        int column;
        const char* text;
    };
    // Each case blanks columns 20 to 30 of one card, then writes a different value; the last keeps
    // the right number but does not end in column 30.
    const Case cases[] = {
        {4, 28, "511"},  // NAXIS1 511
        {5, 28, "289"},  // NAXIS2 289
        {2, 29, " 8"},   // 8-bit data
        {3, 30, "3"},    // three axes
        {4, 27, "512"},  // right number, wrong columns
    };
    Bytes good = WriteCurrent("c:\\GOOD.FIT");
    for (const Case& c : cases) {
        Bytes file = good;
        Overwrite(file, c.card, 20, "           ");
        Overwrite(file, c.card, c.column, c.text);
        WriteBytes(Mapped("c:\\BAD.FIT"), file);
        ui.boxes.clear();
        images.mainImage.fill(0x1111);

        ReadImageFile("c:\\BAD.FIT");

        EXPECT_EQ(Boxes(), std::vector<std::string>{MessageText(MessageCode::FitsNotSavedByProgram)})
            << c.card << " " << c.text;
        // The picture is left alone when a file is refused.
        EXPECT_EQ(images.mainImage[1000], 0x1111);
        // The operand reader refuses the same files, as not written by this program.
        EXPECT_EQ(ReadFitsOperand(Mapped("c:\\BAD.FIT"), images.secondImage.data()), FitsReadResult::NotOurs);
    }
}

TEST_F(FitsReaderTest, ShortOrMissingFilesCannotBeRead) {
    Bytes file = WriteCurrent("c:\\GOOD.FIT");
    // The cuts leave less than one card, the header alone, and the header with only part of the
    // data.
    for (std::size_t size : {std::size_t{79}, std::size_t{5760}, std::size_t{5760 + 4096 * 10}}) {
        WriteBytes(Mapped("c:\\CUT.FIT"), Bytes(file.begin(), file.begin() + static_cast<long>(size)));
        images.mainImage.fill(0x1111);
        EXPECT_EQ(ReadFits("c:\\CUT.FIT", FITS_KIND_CURRENT), FitsReadResult::Failed) << size;
        EXPECT_EQ(images.mainImage[0], 0x1111) << "the image is replaced only when all data arrived";
    }
    EXPECT_EQ(ReadFits("c:\\NONE.FIT", FITS_KIND_CURRENT), FitsReadResult::Failed);
    EXPECT_EQ(ReadFitsOperand("c:\\NONE.FIT", images.secondImage.data()), FitsReadResult::Failed);
}

TEST_F(FitsReaderTest, OperandReaderTakesOnlyTheFormatAndPixelWidth) {
    FillTestPattern(images.mainImage.data());
    FrameBuffer saved = images.mainImage;
    settings.fitsObject = "M42";
    fitsFields.fitsPixelWidth = 0.0098;
    fitsFields.fitsExposure = 30;
    WriteCurrent("c:\\DARK.FIT");
    settings.fitsObject = "kept";
    fitsFields.fitsPixelWidth = 0;
    fitsFields.fitsExposure = 2;
    settings.unsignedIntegerFormat = true;

    // The operand goes into flatImage; of the header, only the number format and pixel width may
    // change what is in memory.
    EXPECT_EQ(ReadFitsOperand("c:\\DARK.FIT", images.flatImage.data()), FitsReadResult::Ok);

    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + IMAGE_WORDS, images.flatImage.begin()));
    EXPECT_FALSE(settings.unsignedIntegerFormat);
    EXPECT_EQ(fitsFields.fitsPixelWidth, 0.0098);
    EXPECT_EQ(fitsFields.fitsExposure, 2.0);
    EXPECT_EQ(settings.fitsObject, "kept");
}

TEST_F(FitsReaderTest, OverlongTextsAreCutToTheirFields) {
    Bytes file = WriteCurrent("c:\\GOOD.FIT");
    // Each text card is overwritten from column 12 with a longer value, closed by its quote.
    Overwrite(file, 11, 12, "2026-03-10T21:30:00'");  // a longer date than we write
    Overwrite(file, 13, 12, (std::string(60, 'h') + "'").c_str());
    WriteBytes(Mapped("c:\\LONG.FIT"), file);

    EXPECT_EQ(ReadFits("c:\\LONG.FIT", FITS_KIND_CURRENT), FitsReadResult::Ok);

    // The date is cut to its ten characters and the history line to 39, the widths of the fields
    // they fill.
    EXPECT_EQ(fitsFields.fitsDateObs, "2026-03-10");
    EXPECT_EQ(std::string(processingHistory[0].data()), std::string(39, 'h'));
}

}  // namespace
}  // namespace orvex

/*
 * Checks the FITS file that WriteFits makes from the main image: its header cards, its data bytes
 * and how it fails. The fixture's SetUp fills the settings and fitsFields that the header reads.
 * Write saves the file at path and hands back its bytes, so each test edits those fields first and
 * then calls Write. Card picks an 80-character card by its one-based number, and Padded fills an
 * expected card out to 80 columns with spaces. The header takes two 2880-byte blocks, 72 cards, so
 * the data begin at byte 5760.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "files/FitsFields.h"
#include "files/FitsWriter.h"
#include "imaging/ProcessingHistory.h"
#include "FilesFixture.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using testing::Bytes;

class FitsWriterTest : public testing::FilesFixture {
protected:
    // Each value set here shows up in one card of HeaderCardsAreWrittenAsListed, so changing one
    // means changing the expected card there too.
    void SetUp() override {
        FilesFixture::SetUp();
        settings.fitsObject = "M42";
        settings.fitsObserver = "J. Smith";
        fitsFields.fitsDateObs = "2026-03-10";
        fitsFields.fitsTimeObs = "21:29:30.45";
        fitsFields.fitsPixelWidth = 0.0098;
        fitsFields.fitsPixelHeight = 0.0126;
        fitsFields.fitsExposure = 30;
        settings.focalLength = 80;
        settings.aperture = 12.5;
        settings.fitsFilter = "Red";
    }

    // Writes 16-bit data when eightBit is false and 8-bit data when it is true. It fails the test
    // unless WriteFits reports Ok, then reads back the whole file.
    Bytes Write(bool eightBit) {
        EXPECT_EQ(WriteFits(path, images.mainImage.data(), eightBit), FileWriteResult::Ok);
        return ReadBytes(Mapped(path));
    }

    // A drive-letter path that the fixture's Mapped turns into the file on disk that ReadBytes
    // reads.
    const std::string path = "c:\\M42.FIT";
};

// Card 7 is not checked. Cards 13 to 27 are the fifteen empty processing history lines, and 28 to
// 35 the empty history and comment pieces. Integer values end in column 30 and real values in
// column 29, with BZERO and BSCALE carrying an explicit sign.
TEST_F(FitsWriterTest, HeaderCardsAreWrittenAsListed) {
    Bytes file = Write(false);
    // 5760 bytes is the two header blocks; anything shorter could not hold card 72.
    ASSERT_GE(file.size(), 5760u);
    EXPECT_EQ(Card(file, 1), Padded("SIMPLE  =                    T /"));
    EXPECT_EQ(Card(file, 2), Padded("BITPIX  =                   16 /"));
    EXPECT_EQ(Card(file, 2).substr(28, 2), "16");  // columns 29 and 30
    EXPECT_EQ(Card(file, 3), Padded("NAXIS   =                    2 /"));
    EXPECT_EQ(Card(file, 4), Padded("NAXIS1  =                  512 /"));
    EXPECT_EQ(Card(file, 5), Padded("NAXIS2  =                  290 /"));
    EXPECT_EQ(Card(file, 6), Padded("OBJECT  = 'M42'"));
    EXPECT_EQ(Card(file, 8), Padded("INSTRUME= 'Kestrova CCD'"));
    EXPECT_EQ(Card(file, 9), Padded("OBSERVER= 'J. Smith'"));
    EXPECT_EQ(Card(file, 10), Padded("ORIGIN  = ''"));
    EXPECT_EQ(Card(file, 11), Padded("DATE-OBS= '2026-03-10'"));
    EXPECT_EQ(Card(file, 12), Padded("TIME-OBS= '21:29:30.45'"));
    EXPECT_EQ(Card(file, 13), Padded("HISTORY = ''"));
    EXPECT_EQ(Card(file, 36), Padded("BZERO   =   +3.2768000000E+04"));
    EXPECT_EQ(Card(file, 37), Padded("BSCALE  =   +1.0000000000E+00"));
    EXPECT_EQ(Card(file, 38), Padded("PIXWIDTH=    9.8000000000E-03"));
    EXPECT_EQ(Card(file, 38).substr(13, 16), "9.8000000000E-03");  // columns 14 to 29
    EXPECT_EQ(Card(file, 39), Padded("PIXHEIGH=    1.2600000000E-02"));
    EXPECT_EQ(Card(file, 40), Padded("SATURATE=                32768"));
    EXPECT_EQ(Card(file, 41), Padded("EXPTIME =    3.0000000000E+01"));
    EXPECT_EQ(Card(file, 42), Padded("FOCALLEN=    8.0000000000E+01"));
    EXPECT_EQ(Card(file, 43), Padded("APERTURE=    1.2500000000E+01"));
    EXPECT_EQ(Card(file, 44), Padded("FILTER  = 'Red'"));
    EXPECT_EQ(Card(file, 45), Padded("END"));
    // Cards 46 to 72 fill the rest of the second block after END with spaces.
    for (int card = 46; card <= 72; ++card) EXPECT_EQ(Card(file, card), std::string(80, ' ')) << card;
}

TEST_F(FitsWriterTest, APictureWithoutADateOrTimeGetsBlankCardsInTheirPlace) {
    const Bytes dated = Write(false);
    // A text of spaces only counts as no date, the same as an empty one.
    for (const char* none : {"", "   "}) {
        fitsFields.fitsDateObs = none;
        fitsFields.fitsTimeObs = none;
        Bytes file = Write(false);
        EXPECT_EQ(Card(file, 11), std::string(80, ' '));
        EXPECT_EQ(Card(file, 12), std::string(80, ' '));
        // Every other card and the data are where they were.
        std::copy(dated.begin() + 10 * 80, dated.begin() + 12 * 80, file.begin() + 10 * 80);
        EXPECT_TRUE(file == dated);
    }
    fitsFields.fitsDateObs = "2026-03-10";
    fitsFields.fitsTimeObs = "";
    // With a date and no time, the two cards are judged apart: the date card stays and only the
    // time card is blank, in 8-bit mode too.
    Bytes file = Write(true);
    EXPECT_EQ(Card(file, 11), Padded("DATE-OBS= '2026-03-10'"));
    EXPECT_EQ(Card(file, 12), std::string(80, ' '));
}

TEST_F(FitsWriterTest, ZeroNumbersAndTheProcessingHistoryCards) {
    fitsFields.fitsPixelWidth = 0;
    std::snprintf(processingHistory[0].data(), HISTORY_LINE_CHARS, "Dark frame subtracted");
    // 39 characters fill a history line and come out whole in the card.
    std::snprintf(processingHistory[14].data(), HISTORY_LINE_CHARS, "%s", std::string(39, 'x').c_str());
    Bytes file = Write(false);
    EXPECT_EQ(Card(file, 38), Padded("PIXWIDTH=    0.0000000000E+00"));
    EXPECT_EQ(Card(file, 13), Padded("HISTORY = 'Dark frame subtracted'"));
    EXPECT_EQ(Card(file, 14), Padded("HISTORY = ''"));
    EXPECT_EQ(Card(file, 27), Padded("HISTORY = '" + std::string(39, 'x') + "'"));
}

// The free-text history is split into 68-character pieces: 80 columns less the 11 before the quote
// and the closing quote. The 300 characters would need five pieces but only four cards exist, so
// characters from 272 on are dropped.
TEST_F(FitsWriterTest, LongHistoryAndCommentGoIntoFourChunkCards) {
    std::string history;
    for (int i = 0; i < 300; ++i) history += static_cast<char>('a' + i % 26);
    settings.fitsHistory = history;
    settings.fitsComment = "Seeing good";
    Bytes file = Write(false);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Card(file, 28 + k), "HISTORY = '" + history.substr(68 * k, 68) + "'") << k;
    }
    // Unlike the processing history cards, these are spaced out to the full 68 characters. An
    // unused fourth piece is therefore 68 spaces between quotes rather than empty quotes.
    EXPECT_EQ(Card(file, 32), "COMMENT = 'Seeing good" + std::string(57, ' ') + "'");
    EXPECT_EQ(Card(file, 35), "COMMENT = '" + std::string(68, ' ') + "'");
}

// BZERO depends on both switches, SATURATE only on unsignedIntegerFormat, and BITPIX only on
// eightBit.
TEST_F(FitsWriterTest, BzeroAndSaturateFollowTheFormat) {
    struct Case {
        bool eightBit;
        bool unsignedFormat;
        const char* bitpix;
        const char* bzero;
        const char* saturate;
    };
    const Case cases[] = {
        {false, false, "BITPIX  =                   16 /", "+3.2768000000E+04", "32768"},
        {false, true, "BITPIX  =                   16 /", "+0.0000000000E+00", "65535"},
        // 8-bit data are the plain high bytes: BZERO 0 whatever the format.
        {true, false, "BITPIX  =                    8 /", "+0.0000000000E+00", "32768"},
        {true, true, "BITPIX  =                    8 /", "+0.0000000000E+00", "65535"},
    };
    for (const Case& c : cases) {
        settings.unsignedIntegerFormat = c.unsignedFormat;
        Bytes file = Write(c.eightBit);
        EXPECT_EQ(Card(file, 2), Padded(c.bitpix)) << c.eightBit << c.unsignedFormat;
        EXPECT_EQ(Card(file, 36), Padded(std::string("BZERO   =   ") + c.bzero)) << c.eightBit << c.unsignedFormat;
        EXPECT_EQ(Card(file, 40), Padded(std::string("SATURATE=                ") + c.saturate))
            << c.eightBit << c.unsignedFormat;
    }
}

// Each case gives the high byte a pixel gets. In the signed format 32768 is subtracted, which
// flips the top bit, so 0 stores 0x8000 and 65535 stores 0x7FFF.
TEST_F(FitsWriterTest, DataAreBigEndianWordsPaddedWithZerosToAWholeBlock) {
    struct Case {
        bool unsignedFormat;
        std::uint8_t zeroHigh;  // how a pixel of 0 is stored
        std::uint8_t maxHigh;   // how a pixel of 65535 is stored (low byte 0xFF)
    };
    for (const Case& c : {Case{false, 0x80, 0x7F}, Case{true, 0x00, 0xFF}}) {
        settings.unsignedIntegerFormat = c.unsignedFormat;
        images.mainImage[0] = 0;
        images.mainImage[1] = 65535;
        images.mainImage[511] = 0x1234;        // padding columns are written too
        images.mainImage[IMAGE_WORDS - 1] = 0x8001;
        Bytes file = Write(false);

        // 512 by 290 words is 296960 bytes. With the 5760 header bytes that makes 302720, which
        // rounds up to 106 blocks of 2880, 305280 bytes.
        ASSERT_EQ(file.size(), 305280u);
        EXPECT_EQ(file.size() % 2880, 0u);
        EXPECT_EQ(file[5760], c.zeroHigh);
        EXPECT_EQ(file[5761], 0x00);
        EXPECT_EQ(file[5762], c.maxHigh);
        EXPECT_EQ(file[5763], 0xFF);
        // Column 511 is written as it stands, so 0x1234 goes out as 0x9234 in the signed format.
        EXPECT_EQ(file[5760 + 2 * 511], c.unsignedFormat ? 0x12 : 0x92);
        EXPECT_EQ(file[5760 + 2 * 511 + 1], 0x34);
        // Byte 1024 of the data is the first pixel of row 1, a full 512 words in, because NAXIS1
        // is 512.
        EXPECT_EQ(file[5760 + 2 * 512], c.unsignedFormat ? 0x00 : 0x80);  // row 1 holds 225
        EXPECT_EQ(file[5760 + 2 * 512 + 1], 225);
        // The last pixel, 0x8001, stores 0x0001 in the signed format.
        EXPECT_EQ(file[5760 + 296958], c.unsignedFormat ? 0x80 : 0x00);
        EXPECT_EQ(file[5760 + 296959], 0x01);
        // Everything from the end of the data to the end of the last block is zero.
        EXPECT_TRUE(std::all_of(file.begin() + 5760 + 296960, file.end(), [](std::uint8_t b) { return b == 0; }));
    }
}

// 8-bit data are one byte per pixel with no offset. 148480 bytes after the header come to 154240,
// which rounds up to 54 blocks, 155520 bytes.
TEST_F(FitsWriterTest, EightBitDataAreTheHighBytes) {
    FillTestPattern(images.mainImage.data());
    Bytes file = Write(true);
    ASSERT_EQ(file.size(), 155520u);
    EXPECT_EQ(file.size() % 2880, 0u);
    // The indices take in both padding columns, the first pixel of row 1 and the last pixel.
    for (int i : {0, 1, 509, 511, 512, 77777, IMAGE_WORDS - 1})
        EXPECT_EQ(file[5760 + i], images.mainImage[i] >> 8) << i;
    EXPECT_TRUE(std::all_of(file.begin() + 5760 + 148480, file.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(FitsWriterTest, CreatesTheAutoSaveFolderFirst) {
    settings.autoSaveDirectory = "c:\\AUTOSAVE";
    Write(false);
    EXPECT_TRUE(std::filesystem::is_directory(Mapped("c:\\AUTOSAVE")));
    EXPECT_EQ(WriteFits(path, images.mainImage.data(), false), FileWriteResult::Ok);  // it exists now: fine
}

// The failure points stop the writer before any byte, inside the second header block, inside the
// data, and right after the last data byte but before the zero padding. Each time the earlier
// ten-byte file must survive. A missing folder or drive also gives Failed, and WriteFits shows no
// message box for any of them.
TEST_F(FitsWriterTest, AFailedWriteGives1AndKeepsTheEarlierFile) {
    WriteBytes(Mapped(path), Bytes(10, 0x55));
    for (long long failAfter : {0LL, 80LL * 40, 5760LL + 4640 * 3, 5760LL + 296960}) {
        AtomicFile::FailWritesAfterForTests(failAfter);
        EXPECT_EQ(WriteFits(path, images.mainImage.data(), false), FileWriteResult::Failed) << failAfter;
        // A count of -1 turns the injected failure off again before the file is read back.
        AtomicFile::FailWritesAfterForTests(-1);
        EXPECT_EQ(ReadBytes(Mapped(path)), Bytes(10, 0x55)) << failAfter;
    }
    EXPECT_EQ(WriteFits("c:\\nofolder\\X.FIT", images.mainImage.data(), false), FileWriteResult::Failed);
    EXPECT_EQ(WriteFits("d:\\X.FIT", images.mainImage.data(), false), FileWriteResult::Failed);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex

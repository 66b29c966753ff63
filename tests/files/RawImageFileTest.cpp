/*
 * Checks the raw image file. WriteRawImage saves the main image, ReadImageFile opens a file back
 * into the main image, and ReadOperandFile opens one into the second image. A raw file holds rows
 * of 510 little-endian words, columns 0 to 509, with no header. The readers accept it by size: 290
 * rows make 295800 bytes and a short form of 256 rows makes 261120. Each test works on the
 * fixture's image buffers and mapped files, and on the message boxes, cursor and redisplays the
 * fixture records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/Messages.h"
#include "files/ImageFileReader.h"
#include "files/RawImageFile.h"
#include "FilesFixture.h"
#include "imaging/ImageStore.h"
#include "imaging/DisplayState.h"
#include "imaging/ProcessingHistory.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using testing::Bytes;
using RawImageFileTest = testing::FilesFixture;

// A drive-letter path that Mapped turns into a file on disk.
constexpr const char* RAW_PATH = "c:\\~FRAME";

// Reads the word at byte offset at, low byte first, the order raw files use.
std::uint16_t Word(const Bytes& file, std::size_t at) {
    return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
}

TEST_F(RawImageFileTest, SaveWritesRowsOf510LittleEndianWords) {
    FillTestPattern(images.mainImage.data());
    ASSERT_EQ(WriteRawImage(RAW_PATH), RawWriteResult::Ok);

    Bytes file = ReadBytes(Mapped(RAW_PATH));
    // 290 rows of 510 two-byte words make 295800 bytes; the padding columns 510 and 511 are not
    // saved.
    ASSERT_EQ(file.size(), 295800u);
    EXPECT_EQ(Word(file, 0), images.mainImage[0]);
    EXPECT_EQ(Word(file, 1018), images.mainImage[509]);            // last pixel of row 0
    EXPECT_EQ(Word(file, 1020), images.mainImage[512]);            // row 1 starts after 510 words
    EXPECT_EQ(Word(file, 295798), images.mainImage[289 * 512 + 509]);
    EXPECT_TRUE(ui.boxes.empty());
    // Saving first shows the wait cursor and ends with the arrow again.
    EXPECT_EQ(ui.events.front(), "cursor wait");
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
}

TEST_F(RawImageFileTest, SaveAndOpenKeepColumns0To509AndTheLabelMarker) {
    FillTestPattern(images.mainImage.data());
    // The six marker pixels are ordinary columns of row 0, so they travel through the file and the
    // opened image still counts as labelled.
    std::fill_n(images.mainImage.begin(), 6, LABEL_MARKER);
    FrameBuffer saved = images.mainImage;
    ASSERT_EQ(WriteRawImage(RAW_PATH), RawWriteResult::Ok);

    // Filling the image with 1234 first makes any word the reader does not write stand out.
    images.mainImage.fill(1234);
    ReadImageFile(RAW_PATH);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(display.currentFileName, RAW_PATH);
    EXPECT_TRUE(IsLabelled(images.mainImage.data()));
    for (int y = 0; y < IMAGE_ROWS; ++y) {
        for (int x = 0; x < IMAGE_COLUMNS; ++x)
            ASSERT_EQ(images.mainImage[y * 512 + x], saved[y * 512 + x]) << "x " << x << " y " << y;
        // The padding columns are not in the file: nothing of the image
        // before is left in them.
        ASSERT_EQ(images.mainImage[y * 512 + 510], 0) << y;
        ASSERT_EQ(images.mainImage[y * 512 + 511], 0) << y;
    }
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);  // redisplayed
}

// 261120 bytes is 256 rows of 1020 bytes; the reader fills the rows the file lacks with black.
TEST_F(RawImageFileTest, ShortFormOpensWithRows256To289Black) {
    Bytes file(261120);
    for (std::size_t i = 0; i < file.size(); i += 2) file[i + 1] = 0x40;  // every pixel 0x4000
    WriteBytes(Mapped("c:\\~SHORT"), file);

    ReadImageFile("c:\\~SHORT");

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(images.mainImage[255 * 512 + 509], 0x4000);
    EXPECT_TRUE(std::all_of(images.mainImage.begin() + 256 * 512, images.mainImage.begin() + IMAGE_WORDS,
                            [](std::uint16_t p) { return p == 0; }));
}

// None of these sizes matches an accepted form. The reader stops with a message before touching
// the image, the FITS texts or the display.
TEST_F(RawImageFileTest, FilesOfNoAcceptedSizeAreRefusedAndChangeNothing) {
    // One byte over a raw file; one over an 8-bit FITS file; empty.
    for (std::size_t size : {295801u, 155521u, 0u}) {
        ui.boxes.clear();
        ui.loadedBitmaps.clear();
        FillStartPattern();
        settings.fitsObject = "M42";
        WriteBytes(Mapped("c:\\~ODD"), Bytes(size, 0x11));

        ReadImageFile("c:\\~ODD");

        EXPECT_EQ(Boxes(), std::vector<std::string>{MessageText(MessageCode::NotVyraOrFitsFile)}) << size;
        // The fixture's start pattern holds 100 times 225 here, so an unchanged value shows
        // nothing was read in.
        EXPECT_EQ(images.mainImage[100 * 512 + 100], 100 * 225) << size;
        EXPECT_EQ(settings.fitsObject, "M42") << size;  // not cleared either
        EXPECT_TRUE(ui.loadedBitmaps.empty()) << size;  // no redisplay
        EXPECT_EQ(ui.cursor, CursorShape::Arrow);
    }
}

// A missing file, a missing drive and a folder all fail to open. Unlike a wrong size, this case
// still redisplays once.
TEST_F(RawImageFileTest, AFileThatCannotBeOpenedShowsMessage11AndRedisplays) {
    for (const char* path : {"c:\\~MISSING", "d:\\~FRAME", "c:\\"}) {
        ui.boxes.clear();
        ui.loadedBitmaps.clear();
        ReadImageFile(path);
        EXPECT_EQ(Boxes(), std::vector<std::string>{MessageText(MessageCode::VyraFileOpenFailed)}) << path;
        EXPECT_EQ(ui.loadedBitmaps.size(), 1u) << path;
    }
    EXPECT_EQ(images.mainImage[100 * 512], 100 * 225);
}

// Opening a raw file resets the FITS texts and numbers in memory. The instrument and filter take
// default texts, the numbers go to zero and the first processing history line is emptied. The
// origin, the pixel width and the integer format are kept, and no settings file is written to
// disk.
TEST_F(RawImageFileTest, OpeningClearsTheFitsTextsInMemoryOnly) {
    ASSERT_EQ(WriteRawImage(RAW_PATH), RawWriteResult::Ok);
    settings.fitsObject = "M42";
    settings.fitsObserver = "me";
    settings.fitsTelescope = "LX200";
    settings.fitsComment = "clear";
    settings.fitsHistory = "dark";
    settings.fitsInstrument = "other";
    settings.fitsFilter = "Red";
    settings.fitsOrigin = "home";
    settings.focalLength = 80;
    settings.aperture = 50;
    settings.unsignedIntegerFormat = true;
    fitsFields.fitsDateObs = "2026-01-01";
    fitsFields.fitsTimeObs = "20:00:00.00";
    fitsFields.fitsExposure = 30;
    fitsFields.fitsPixelWidth = 0.0098;
    std::snprintf(processingHistory[0].data(), HISTORY_LINE_CHARS, "Median");

    ReadImageFile(RAW_PATH);

    for (const std::string* text : {&settings.fitsObject, &settings.fitsObserver, &settings.fitsTelescope,
                                    &settings.fitsComment, &settings.fitsHistory, &fitsFields.fitsDateObs,
                                    &fitsFields.fitsTimeObs})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(settings.fitsInstrument, "Kestrova CCD");
    EXPECT_EQ(settings.fitsFilter, "None");
    EXPECT_EQ(settings.focalLength, 0.0);
    EXPECT_EQ(settings.aperture, 0.0);
    EXPECT_EQ(fitsFields.fitsExposure, 0.0);
    EXPECT_EQ(processingHistory[0][0], '\0');
    // Left as they were.
    EXPECT_EQ(settings.fitsOrigin, "home");
    EXPECT_EQ(fitsFields.fitsPixelWidth, 0.0098);
    EXPECT_TRUE(settings.unsignedIntegerFormat);
    EXPECT_FALSE(std::filesystem::exists(Mapped("c:\\autosave\\orvex_k7.ini")));
}

// A write failure comes back as ShortWrite and a file that cannot be made comes back as
// CreateFailed. In every case the earlier file keeps its ten bytes and the data folder holds only
// that one file.
TEST_F(RawImageFileTest, AFailedSaveReportsAndKeepsTheEarlierFile) {
    struct Case {
        const char* path;
        long long failAfter;
        RawWriteResult result;
    };
    std::filesystem::create_directory(Mapped("c:\\data"));
    const Case cases[] = {
        {"c:\\data\\~OLD", 5000, RawWriteResult::ShortWrite},   // the disk fills during row 4
        {"c:\\data\\~OLD", 0, RawWriteResult::ShortWrite},      // nothing at all goes in
        {"c:\\nofolder\\~NEW", -1, RawWriteResult::CreateFailed},
        {"d:\\~NEW", -1, RawWriteResult::CreateFailed},
    };
    for (const Case& c : cases) {
        WriteBytes(Mapped("c:\\data\\~OLD"), Bytes(10, 0x55));
        ui.boxes.clear();
        AtomicFile::FailWritesAfterForTests(c.failAfter);

        EXPECT_EQ(WriteRawImage(c.path), c.result) << c.path;

        AtomicFile::FailWritesAfterForTests(-1);
        // The cast relies on each failing RawWriteResult sharing its value with the MessageCode
        // that is shown for it.
        EXPECT_EQ(Boxes(), std::vector<std::string>{MessageText(static_cast<MessageCode>(c.result))}) << c.path;
        EXPECT_EQ(ReadBytes(Mapped("c:\\data\\~OLD")), Bytes(10, 0x55)) << c.path;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Mapped("c:\\data")),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file is left behind";
        EXPECT_EQ(ui.cursor, CursorShape::Arrow);
    }
}

// Reading an operand fills secondImage only: the main image is unchanged and nothing is
// redisplayed.
TEST_F(RawImageFileTest, OperandFileReadsRawFilesIntoSecondImage) {
    FillTestPattern(images.mainImage.data());
    ASSERT_EQ(WriteRawImage(RAW_PATH), RawWriteResult::Ok);
    FrameBuffer before = images.mainImage;

    EXPECT_EQ(ReadOperandFile(RAW_PATH), OperandResult::Ok);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(images.secondImage[77 * 512 + 509], before[77 * 512 + 509]);
    EXPECT_EQ(images.mainImage, before);
    EXPECT_TRUE(ui.loadedBitmaps.empty());
}

TEST_F(RawImageFileTest, OperandFileFailuresShowTheirMessage) {
    WriteBytes(Mapped("c:\\~ODD"), Bytes(295801));
    // A file of the FITS size but filled with spaces has no header the reader accepts, so it is
    // refused as not valid.
    WriteBytes(Mapped("c:\\~FAKE.FIT"), Bytes(305280, ' '));  // right size, no header of ours
    struct Case {
        const char* path;
        MessageCode message;
    };
    for (const Case& c : {Case{"c:\\~MISSING", MessageCode::VyraFileOpenFailed},
                          Case{"c:\\~ODD", MessageCode::NotAValidVyraFile},
                          Case{"c:\\~FAKE.FIT", MessageCode::NotAValidVyraFile}}) {
        ui.boxes.clear();
        EXPECT_EQ(ReadOperandFile(c.path), OperandResult::Failed) << c.path;
        EXPECT_EQ(Boxes(), std::vector<std::string>{MessageText(c.message)}) << c.path;
    }
    // Row 10 of the second image keeps the fixture's value, so no failed read wrote into it.
    EXPECT_EQ(images.secondImage[10 * 512], 10 * 225);
}

}  // namespace
}  // namespace orvex

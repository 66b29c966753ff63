// Automatic dark subtraction and flat fielding of each new frame: which
// files are taken, what the cached frame holds, and the sequencer's
// messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Messages.h"
#include "files/FileCommands.h"
#include "files/FitsWriter.h"
#include "files/ImageFileSizes.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FrameFixture.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::Frame;

// Paths in the program's form. The fixture's WriteFile and Mapped turn them into real files.
constexpr const char* DARK = "c:\\dark.def";
constexpr const char* FLAT = "c:\\flat.def";

// SetUp switches on only dark removal. The flat tests set autoApplyFlat themselves and switch the
// dark off where they need to.
class CalibrationFramesTest : public testing::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        fileChoices.darkFramePath = DARK;
        fileChoices.flatFramePath = FLAT;
        cameraDialog.autoRemoveDark = 1;
    }

    // A new frame: every word 5000.
    static void NewFrame() { std::fill(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS, 5000); }

    // A dark frame whose pixel (x, y) is (x + 3 y) % 200, so every row and
    // column is told apart.
    static Frame DarkPattern() {
        // Values stay in 0..199, so 5000 minus the dark never goes below zero, and a misplaced row
        // or column shows as a wrong value.
        return Painted([](int x, int y) { return static_cast<std::uint16_t>((x + 3 * y) % 200); });
    }

    // The file of a 16-bit FITS dark frame, written by our writer.
    Bytes FitsFile(const Frame& frame, bool eightBit) {
        // The scratch file is written through WriteFits, read back and removed, so the test ends
        // up holding only the bytes. The eightBit argument picks the 8-bit output.
        const std::string scratch = Mapped("c:\\scratch.fit");
        EXPECT_EQ(WriteFits(scratch, frame.data(), eightBit), FileWriteResult::Ok);
        Bytes bytes = ReadBytes(scratch);
        fs::remove(scratch);
        return bytes;
    }
};

// The dark is read into undoImage, which serves as the cached frame, and each pixel of mainImage
// loses the matching dark pixel.
TEST_F(CalibrationFramesTest, AFullRawDarkIsSubtractedAndItsPaddingWordsAreZero) {
    Frame dark = DarkPattern();
    WriteFile(DARK, RawFile(dark, IMAGE_ROWS));
    // 7777 shows any word that the read failed to overwrite.
    std::fill(images.undoImage.begin(), images.undoImage.end(), 7777);  // an earlier image
    NewFrame();

    ProcessNewFrame(sequencer, images.mainImage);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(sequencer.darkLoaded, 1);
    for (int y = 0; y < IMAGE_ROWS; ++y) {
        for (int x = 0; x < IMAGE_COLUMNS; ++x) {
            ASSERT_EQ(At(images.undoImage.data(), x, y), dark[y * IMAGE_STRIDE + x]) << x << "," << y;
            ASSERT_EQ(At(images.mainImage.data(), x, y), 5000 - dark[y * IMAGE_STRIDE + x]) << x << "," << y;
        }
        // Words 510 and 511 are not in the file: 0, not the earlier image's.
        EXPECT_EQ(At(images.undoImage.data(), 510, y), 0) << y;
        EXPECT_EQ(At(images.undoImage.data(), 511, y), 0) << y;
        // The dark's padding is 0, so padding words of the new frame keep their 5000.
        EXPECT_EQ(At(images.mainImage.data(), 511, y), 5000) << y;
    }
    EXPECT_FALSE(images.undoIsOfCurrentImage);  // Undo must not bring the dark frame
}

// 261120 = 256 rows × 510 pixels × 2 bytes. The rows the file lacks, 256 to 289, read as 0.
TEST_F(CalibrationFramesTest, AShortRawDarkOf261120BytesIsAcceptedAndRows256To289AreZero) {
    Frame dark = DarkPattern();
    Bytes file = RawFile(dark, 256);
    ASSERT_EQ(file.size(), 261120u);
    WriteFile(DARK, file);
    std::fill(images.undoImage.begin(), images.undoImage.end(), 7777);
    NewFrame();

    EXPECT_EQ(AutoSubtractDark(sequencer, images.mainImage), CalibrationResult::Ok);

    EXPECT_TRUE(ui.boxes.empty());
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) {
            // Zero outside the first 256 rows and in columns 510 and 511, across the whole stride.
            const std::uint16_t expected = y < 256 && x < IMAGE_COLUMNS ? dark[y * IMAGE_STRIDE + x] : 0;
            ASSERT_EQ(At(images.undoImage.data(), x, y), expected) << x << "," << y;
            ASSERT_EQ(At(images.mainImage.data(), x, y), 5000 - expected) << x << "," << y;
        }
}

// This covers both settings of the unsigned format and both lengths: the padded file and one cut
// to FITS_UNPADDED_FILE_BYTES.
TEST_F(CalibrationFramesTest, OurOwnFitsFilesOfBothSixteenBitSizesAreAccepted) {
    Frame dark = Painted([](int x, int y) { return static_cast<std::uint16_t>(x + y); });
    for (bool unsignedFormat : {false, true}) {
        settings.unsignedIntegerFormat = unsignedFormat;
        Bytes file = FitsFile(dark, false);
        ASSERT_EQ(file.size(), static_cast<std::size_t>(FITS_FILE_BYTES));
        Bytes unpadded(file.begin(), file.begin() + FITS_UNPADDED_FILE_BYTES);  // as earlier versions wrote
        for (const Bytes& bytes : {file, unpadded}) {
            WriteFile(DARK, bytes);
            // Resetting darkLoaded forces a fresh read. Without it the dark cached in the previous
            // pass would be used.
            sequencer.darkLoaded = 0;
            std::fill(images.undoImage.begin(), images.undoImage.end(), 7777);
            NewFrame();

            ProcessNewFrame(sequencer, images.mainImage);

            EXPECT_TRUE(ui.boxes.empty()) << bytes.size();
            EXPECT_EQ(sequencer.darkLoaded, 1);
            EXPECT_EQ(Copy(images.undoImage.data()), dark) << bytes.size() << " unsigned " << unsignedFormat;
            // The dark at (300, 200) is 500, so 5000 - 500 = 4500.
            EXPECT_EQ(At(images.mainImage.data(), 300, 200), 4500);
        }
    }
}

// Every refused size, the empty file among them, leaves darkLoaded at 0. The file is therefore
// tried, and reported, again at each of the three frames, and the frame itself stays at 5000.
TEST_F(CalibrationFramesTest, AnyOtherSizeIsRefusedAtEveryFrame) {
    Bytes eightBitFits = FitsFile(DarkPattern(), true);  // the operand reader takes 16-bit data only
    ASSERT_EQ(eightBitFits.size(), static_cast<std::size_t>(FITS_EIGHT_BIT_FILE_BYTES));
    const Bytes cases[] = {Bytes(1000, 1), Bytes(RAW_FILE_BYTES + 1, 1), Bytes(SHORT_RAW_FILE_BYTES - 1, 1),
                           Bytes(FITS_ONE_BLOCK_FILE_BYTES, ' '), eightBitFits, Bytes()};
    for (const Bytes& file : cases) {
        WriteFile(DARK, file);
        sequencer.darkLoaded = 0;
        ui.boxes.clear();
        for (int frame = 0; frame < 3; ++frame) {
            NewFrame();
            ProcessNewFrame(sequencer, images.mainImage);
            EXPECT_EQ(sequencer.darkLoaded, 0) << file.size();
            EXPECT_EQ(At(images.mainImage.data(), 100, 100), 5000) << file.size();
        }
        EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>(3, "Sorry, chosen Darkframe is not an Vyra File"))
            << file.size();
    }
    // This runs on the empty file left from the last pass of the loop.
    EXPECT_EQ(AutoSubtractDark(sequencer, images.mainImage), CalibrationResult::NotAFrame);
}

// Failing to open the file does not set darkLoaded, so the next frame tries again. After the file
// appears, 5000 - 1000 = 4000.
TEST_F(CalibrationFramesTest, AMissingFileIsReportedAndTriedAgainWithTheNextFrame) {
    NewFrame();
    ProcessNewFrame(sequencer, images.mainImage);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Failed to Open Darkframe Vyra File"});
    EXPECT_EQ(sequencer.darkLoaded, 0);
    EXPECT_EQ(AutoSubtractDark(sequencer, images.mainImage), CalibrationResult::CannotOpen);

    WriteFile(DARK, RawFile(Filled(1000), IMAGE_ROWS));
    NewFrame();
    ProcessNewFrame(sequencer, images.mainImage);
    EXPECT_EQ(sequencer.darkLoaded, 1);
    EXPECT_EQ(At(images.mainImage.data(), 100, 100), 4000);
}

TEST_F(CalibrationFramesTest, AnEmptyPathMeansTheDefaultFile) {
    fileChoices.darkFramePath.clear();
    WriteFile("c:\\DARK.DEF", RawFile(Filled(1000), IMAGE_ROWS));  // names match without regard to case
    NewFrame();
    EXPECT_EQ(AutoSubtractDark(sequencer, images.mainImage), CalibrationResult::Ok);
    EXPECT_EQ(At(images.mainImage.data(), 100, 100), 4000);
}

// Once darkLoaded is 1, the cached dark in undoImage is used and the file is not opened.
TEST_F(CalibrationFramesTest, TheCachedDarkIsUsedWithoutOpeningTheFileAgain) {
    WriteFile(DARK, RawFile(Filled(1000), IMAGE_ROWS));
    NewFrame();
    ProcessNewFrame(sequencer, images.mainImage);
    ASSERT_EQ(sequencer.darkLoaded, 1);

    // The file goes, then comes back with other contents: neither is seen
    // while the command runs.
    fs::remove(Mapped(DARK));
    NewFrame();
    ProcessNewFrame(sequencer, images.mainImage);
    EXPECT_EQ(At(images.mainImage.data(), 100, 100), 4000);

    WriteFile(DARK, RawFile(Filled(3000), IMAGE_ROWS));
    NewFrame();
    ProcessNewFrame(sequencer, images.mainImage);
    EXPECT_EQ(At(images.mainImage.data(), 100, 100), 4000);
    EXPECT_TRUE(ui.boxes.empty());

    // The next camera command clears the flag and reads the file again.
    sequencer.darkLoaded = 0;
    NewFrame();
    ProcessNewFrame(sequencer, images.mainImage);
    // The fresh read picks up the new file: 5000 - 3000 = 2000.
    EXPECT_EQ(At(images.mainImage.data(), 100, 100), 2000);
}

// The file has the right size but the reader refuses it. darkLoaded is still set, so the failure
// is reported once and the dark is not tried again.
TEST_F(CalibrationFramesTest, AFitsFileTheReaderRefusesIsReportedOnceAndNeverUsed) {
    Bytes file = FitsFile(Filled(1000), false);
    file[80 + 29] = '8';  // BITPIX (card 2, columns 29..30) 18: not a file of ours
    WriteFile(DARK, file);
    std::fill(images.undoImage.begin(), images.undoImage.end(), 1234);  // whatever Undo held

    for (int frame = 0; frame < 3; ++frame) {
        NewFrame();
        ProcessNewFrame(sequencer, images.mainImage);
        EXPECT_EQ(sequencer.darkLoaded, 1);  // not tried again in this command
        EXPECT_EQ(At(images.mainImage.data(), 100, 100), 5000) << frame;  // and not subtracted
    }
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Sorry, you didn't choose a valid Vyra File"});
    EXPECT_EQ(AutoSubtractDark(sequencer, images.mainImage), CalibrationResult::FitsReadFailed);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

// Each pixel becomes frame × level / flat. Column 100 gives 1000 × 1998 / 1000 = 1998, and the
// rest give 1000 × 1998 / 2000 = 999.
TEST_F(CalibrationFramesTest, TheFlatFieldScalesRows5To289ToTheFlatLevel) {
    cameraDialog.autoRemoveDark = 0;
    cameraDialog.autoApplyFlat = 1;
    // Flat 2000 but for column 100 (1000): level (499 x 2000 + 1000) / 500 = 1998.
    Frame flat = Painted([](int x, int) { return static_cast<std::uint16_t>(x == 100 ? 1000 : 2000); });
    WriteFile(FLAT, RawFile(flat, IMAGE_ROWS));
    std::fill(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS, 1000);

    ProcessNewFrame(sequencer, images.mainImage);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(sequencer.flatLoaded, 1);
    EXPECT_EQ(At(images.mainImage.data(), 100, 5), 1998);
    EXPECT_EQ(At(images.mainImage.data(), 101, 289), 999);
    EXPECT_EQ(At(images.mainImage.data(), 5, 100), 999);
    EXPECT_EQ(At(images.mainImage.data(), 509, 100), 999);
    EXPECT_EQ(At(images.mainImage.data(), 100, 4), 1000);  // rows 0..4 untouched
    EXPECT_EQ(At(images.mainImage.data(), 4, 100), 1000);  // so are columns 0..4, 510 and 511
    EXPECT_EQ(At(images.mainImage.data(), 510, 100), 1000);
    // flatImage keeps the flat as it was read; only the new frame is scaled.
    EXPECT_EQ(Copy(images.flatImage.data())[100 * IMAGE_STRIDE + 100], 1000);
}

// With no flat file the first frame gets the open failure. A 12-byte file is then refused as not a
// Vyra file, and flatLoaded stays 0.
TEST_F(CalibrationFramesTest, FlatFieldMessages) {
    cameraDialog.autoRemoveDark = 0;
    cameraDialog.autoApplyFlat = 1;
    ProcessNewFrame(sequencer, images.mainImage);
    WriteFile(FLAT, Bytes(12, 0));
    ProcessNewFrame(sequencer, images.mainImage);
    EXPECT_EQ(sequencer.flatLoaded, 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"Failed to Open Flatfield Vyra File",
                                                        "Sorry, chosen Flatfield is not a Vyra File"}));
}

TEST_F(CalibrationFramesTest, TheDarkComesOffBeforeTheFlatIsApplied) {
    cameraDialog.autoApplyFlat = 1;
    WriteFile(DARK, RawFile(Filled(1000), IMAGE_ROWS));
    Frame flat = Filled(2000);
    flat[200 * IMAGE_STRIDE + 200] = 1000;  // outside the level's patch: the level stays 2000
    WriteFile(FLAT, RawFile(flat, IMAGE_ROWS));
    NewFrame();

    ProcessNewFrame(sequencer, images.mainImage);

    // (5000 - 1000) / 1000 x 2000; the other order would give 5000 / 1000 x 2000 - 1000.
    EXPECT_EQ(At(images.mainImage.data(), 200, 200), 8000);
    // Where the flat is 2000: (5000 - 1000) × 2000 / 2000 = 4000.
    EXPECT_EQ(At(images.mainImage.data(), 201, 200), 4000);
    // (2, 2) lies outside the area the flat scales, so only the dark is subtracted there: 4000.
    EXPECT_EQ(At(images.mainImage.data(), 2, 2), 4000);
    EXPECT_TRUE(ui.boxes.empty());

    // Without the switches nothing happens to the frame.
    cameraDialog.autoRemoveDark = cameraDialog.autoApplyFlat = 0;
    NewFrame();
    ProcessNewFrame(sequencer, images.mainImage);
    // The same flat pixel that gave 8000 above now keeps the frame's 5000.
    EXPECT_EQ(At(images.mainImage.data(), 200, 200), 5000);
}

}  // namespace
}  // namespace orvex

// Dark frames, flat fields and averaging: the pixel arithmetic shared with
// the sequencer, and the three Merging menu commands that read their
// operand from a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "base/Messages.h"
#include "files/FileCommands.h"
#include "imaging/ProcessingHistory.h"
#include "imaging/ImageStore.h"
#include "processing/Calibration.h"
#include "processing/CalibrationCommands.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Row-major access with IMAGE_STRIDE words per row, so x can reach columns past those read from or
// written to a raw file.
std::uint16_t& At(FrameBuffer& image, int x, int y) { return image[y * IMAGE_STRIDE + x]; }

// Only the first IMAGE_WORDS words are filled, which is all the other helpers compare.
void Fill(FrameBuffer& image, std::uint16_t value) { std::fill_n(image.begin(), IMAGE_WORDS, value); }

// Sets the first six words of row 0 to LABEL_MARKER, which makes the calibration commands treat
// the image as labelled.
void MarkLabelled(FrameBuffer& image) {
    for (int x = 0; x < 6; ++x) At(image, x, 0) = LABEL_MARKER;
}

// Compares only the first IMAGE_WORDS words of the two buffers.
bool SameImage(const FrameBuffer& a, const FrameBuffer& b) {
    return std::equal(a.begin(), a.begin() + IMAGE_WORDS, b.begin());
}

// ---- The arithmetic -------------------------------------------------------

class CalibrationArithmeticTest : public ProgramFixture {
protected:
    // References into the program-wide image store, so the tests write straight into the buffers
    // the functions under test read.
    FrameBuffer& image = images.mainImage;
    FrameBuffer& other = images.secondImage;
};

// Traced: 1000−200 = 800; 200−1000 and 500−500 stop at 0; 65535−0 stays 65535; 0−65535 gives 0.
// Row 0 and columns 510 and 511 get the same rule.
TEST_F(CalibrationArithmeticTest, DarkSubtractionStopsAtZeroEverywhere) {
    struct Case {
        int x, y;
        std::uint16_t pixel, dark, expected;
    };
    // The label strip (row 0) and the padding columns are treated too.
    const Case cases[] = {
        {100, 100, 1000, 200, 800},  {101, 100, 200, 1000, 0}, {102, 100, 500, 500, 0},
        {103, 100, 65535, 0, 65535}, {104, 100, 0, 65535, 0},  {0, 0, 300, 1, 299},
        {510, 7, 40, 10, 30},        {511, 289, 10, 40, 0},
    };
    // The background is 7 in both buffers, so every untouched pixel must become 0, checked at
    // (200, 200).
    Fill(image, 7);
    Fill(other, 7);
    for (const Case& c : cases) {
        At(image, c.x, c.y) = c.pixel;
        At(other, c.x, c.y) = c.dark;
    }
    SubtractDarkFrame(image.data(), other.data());
    for (const Case& c : cases) EXPECT_EQ(At(image, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(At(image, 200, 200), 0);
}

TEST_F(CalibrationArithmeticTest, DarkEqualToTheImageLeavesNothing) {
    // The multiplier wraps around 16 bits as i grows, spreading values over the whole range.
    for (int i = 0; i < IMAGE_WORDS; ++i) image[i] = static_cast<std::uint16_t>(i * 40503u + 7);
    other = image;
    SubtractDarkFrame(image.data(), other.data());
    EXPECT_TRUE(std::all_of(image.begin(), image.begin() + IMAGE_WORDS, [](std::uint16_t w) { return w == 0; }));
}

// The patch has 10 rows × 500 columns = 5000 pixels alternating 900 and 1100, so the mean is 1000.
// Adding 10000 in total at the patch's two opposite corners raises it by 10000 / 5000 = 2, which
// shows both corners are inside the patch.
TEST_F(CalibrationArithmeticTest, FlatLevelIsTheMeanOfRowsTenToNineteenColumnsFiveTo504) {
    Fill(other, 60000);  // outside the patch: must not count
    for (int y = 10; y <= 19; ++y)
        for (int x = 5; x <= 504; ++x) At(other, x, y) = (x + y) % 2 ? 900 : 1100;
    EXPECT_DOUBLE_EQ(FlatFieldLevel(other.data()), 1000.0);
    At(other, 5, 10) += 5000;
    At(other, 504, 19) += 5000;
    EXPECT_DOUBLE_EQ(FlatFieldLevel(other.data()), 1002.0);
}

TEST_F(CalibrationArithmeticTest, FlatFieldRowScalesByTheLevelAndSaturates) {
    struct Case {
        std::uint16_t pixel, flat;
        double level;
        std::uint16_t expected;
    };
    // Worked values: 2000 / 500 × 1000 = 4000; 2000 / 20 × 1000 = 100000 saturates to 65535; 100 /
    // 300 × 1000 = 333.3 truncates to 333. A zero flat keeps the pixel unless the pixel is also 0,
    // which gives the level truncated (1000.7 → 1000). A level of 0 gives 0.
    const Case cases[] = {
        {2000, 500, 1000, 4000},    // v / f * level
        {2000, 20, 1000, 65535},    // saturates
        {65535, 1000, 1000, 65535}, // exactly at the top
        {100, 300, 1000, 333},      // truncated
        {0, 0, 1000.7, 1000},       // both zero: the level, truncated
        {1234, 0, 1000, 1234},      // flat zero: the pixel stays
        {0, 500, 1000, 0},
        {1500, 1500, 0, 0},         // a black flat patch scales to 0
    };
    const int row = 123;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixel << " over " << c.flat << " at " << c.level);
        Fill(image, c.pixel);
        Fill(other, c.flat);
        ApplyFlatFieldRow(image.data(), other.data(), c.level, row);
        // Only columns 5..509 of the given row are treated. Columns 0..4, 510 and 511 and the rows
        // above and below must keep their value.
        for (int x = 5; x <= 509; ++x) ASSERT_EQ(At(image, x, row), c.expected) << "column " << x;
        for (int x : {0, 4, 510, 511}) EXPECT_EQ(At(image, x, row), c.pixel) << "column " << x;
        EXPECT_EQ(At(image, 100, row - 1), c.pixel);
        EXPECT_EQ(At(image, 100, row + 1), c.pixel);
    }
}

TEST_F(CalibrationArithmeticTest, AverageHalvesTheSumWithoutOverflow) {
    for (int i = 0; i < IMAGE_WORDS; ++i) image[i] = static_cast<std::uint16_t>(i * 40503u + 7);
    At(image, 511, 289) = 65535;
    const FrameBuffer before = image;
    // Averaging a buffer with itself must return it unchanged, including 65535. This only holds if
    // the two words are summed wider than 16 bits: (65535 + 65535) / 2. It also shows both
    // arguments may be the same buffer.
    AverageImages(image.data(), image.data());
    EXPECT_TRUE(SameImage(image, before));

    Fill(image, 3);
    Fill(other, 4);
    At(image, 0, 0) = 65535;
    At(other, 0, 0) = 65535;
    // (3 + 4) / 2 truncates to 3.
    AverageImages(image.data(), other.data());
    EXPECT_EQ(At(image, 0, 0), 65535);
    EXPECT_EQ(At(image, 511, 289), 3);
}

// ---- The commands ---------------------------------------------------------

class CalibrationCommandsTest : public ProgramFixture {
protected:
    // Writes `image` as a raw image file (290 rows of columns 0..509) and
    // has the next file dialog choose it.
    std::string ChooseRawFile(const FrameBuffer& image, const std::string& title = "~operand") {
        // The file is created in the test's drive root, under the title the dialog answer will
        // name.
        const std::string path = driveRoot() + "/" + title;
        std::ofstream out(path, std::ios::binary);
        for (int y = 0; y < IMAGE_ROWS; ++y)
            for (int x = 0; x < IMAGE_COLUMNS; ++x) {
                const std::uint16_t w = image[y * IMAGE_STRIDE + x];
                // Each word is written low byte first, and only IMAGE_COLUMNS words per row. A
                // file is therefore IMAGE_ROWS × IMAGE_COLUMNS × 2 bytes.
                const char bytes[2] = {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
                out.write(bytes, 2);
            }
        Choose(path, title);
        return path;
    }

    void Choose(const std::string& path, const std::string& title) {
        // Queues an accepted answer naming this path and title for the next file dialog. Answers
        // are consumed in order, so each command call needs its own.
        ui.fileDialogAnswers.push_back({true, path, title, 1});
    }

    std::vector<int> ProgressPositions() const {
        std::vector<int> positions;
        for (const std::string& event : ui.events)
            if (event.rfind("progress ", 0) == 0 && event != "progress close" && event.rfind("progress open", 0) != 0)
                positions.push_back(std::stoi(event.substr(9)));
        return positions;
    }

    // Text of one processing history line. An empty line reads as "".
    static std::string History(int line) { return processingHistory[line].data(); }

    FrameBuffer& image = images.mainImage;
};

using Command = void (*)();
// The three Merging commands, run in this order by the tests that loop over them.
const Command COMMANDS[] = {CmdSubtractImage, CmdApplyFlatField, CmdAverageWithFile};

// No dialog answer is queued, so each of the three file dialogs is cancelled. Each must still have
// used the remembered file kind as its filter index and opened for reading.
TEST_F(CalibrationCommandsTest, CancelChangesNothing) {
    const FrameBuffer main = image;
    const FrameBuffer undo = images.undoImage;
    const FrameBuffer second = images.secondImage;
    fileChoices.fileKind = FILE_KIND_FITS;
    for (Command command : COMMANDS) command();
    ASSERT_EQ(ui.fileDialogs.size(), 3u);
    for (const FileDialogOptions& dialog : ui.fileDialogs) {
        EXPECT_EQ(dialog.filter, "Kestrova (~*.)|~*.*|FITS files|*.FIT|All Files(*.*)|*.*|");
        EXPECT_EQ(dialog.filterIndex, FILE_KIND_FITS);
        EXPECT_FALSE(dialog.save);
    }
    EXPECT_TRUE(SameImage(image, main));
    EXPECT_TRUE(SameImage(images.undoImage, undo));
    EXPECT_TRUE(SameImage(images.secondImage, second));
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_FITS);
    EXPECT_EQ(History(0), "");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.loadedBitmaps.empty());
}

TEST_F(CalibrationCommandsTest, UnreadableFileShowsItsMessageAndChangesNothing) {
    // A 1000-byte file has the wrong size for a raw image. Each command is run once on a missing
    // file and once on this file, so the boxes must alternate the open-failure and not-valid
    // messages six times.
    const std::string wrongSize = driveRoot() + "/~short";
    std::ofstream(wrongSize, std::ios::binary) << std::string(1000, 'x');
    const FrameBuffer main = image;
    const FrameBuffer undo = images.undoImage;
    for (Command command : COMMANDS) {
        Choose(driveRoot() + "/~missing", "~missing");
        command();
        Choose(wrongSize, "~short");
        command();
    }
    const std::string open = MessageText(MessageCode::VyraFileOpenFailed);
    const std::string invalid = MessageText(MessageCode::NotAValidVyraFile);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{open, invalid, open, invalid, open, invalid}));
    EXPECT_TRUE(SameImage(image, main));
    EXPECT_TRUE(SameImage(images.undoImage, undo));
    EXPECT_EQ(History(0), "");
    EXPECT_TRUE(ui.loadedBitmaps.empty());
    // The progress window must not be left open after a failed read.
    EXPECT_FALSE(ui.progressOpen);
}

// A dark of 1000 with a hot pixel of 40000 at (300, 200): 1500 − 1000 = 500 everywhere else, and
// 1500 − 40000 stops at 0. The undo image must hold the image from before the command.
TEST_F(CalibrationCommandsTest, SubtractTakesTheUndoCopyAndWritesItsHistoryLine) {
    FrameBuffer dark{};
    Fill(dark, 1000);
    At(dark, 300, 200) = 40000;
    ChooseRawFile(dark, "~dark.raw");
    Fill(image, 1500);
    const FrameBuffer before = image;
    CmdSubtractImage();
    EXPECT_TRUE(SameImage(images.undoImage, before));
    EXPECT_EQ(At(image, 0, 0), 500);
    // Column 509 of the last row is the last word read from the file, so the whole file was used.
    EXPECT_EQ(At(image, 509, 289), 500);
    EXPECT_EQ(At(image, 300, 200), 0);
    EXPECT_EQ(History(0), "Dark Frame Subtracted");
    EXPECT_EQ(History(1), "");
    // The command records the chosen file's kind: RAW for this name, OTHER for the name used in
    // the average test.
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_RAW);
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CalibrationCommandsTest, AverageWritesNoHistoryLine) {
    FrameBuffer other{};
    Fill(other, 1001);
    ChooseRawFile(other, "OTHER.FIT.RAW");
    Fill(image, 2000);
    CmdAverageWithFile();
    // (2000 + 1001) / 2 = 1500.5, truncated to 1500. The undo copy keeps 2000.
    EXPECT_EQ(At(image, 250, 150), 1500);
    EXPECT_EQ(At(images.undoImage, 250, 150), 2000);
    EXPECT_EQ(History(0), "");
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_OTHER);
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
}

// A flat of 500 with a patch (rows 10..19) of 1000: level 1000, so an image
// of 2000 becomes 4000 outside the patch and stays 2000 inside it.
class FlatFieldCommandTest : public CalibrationCommandsTest {
protected:
    // The flat is written and chosen in SetUp, so each test here only has to run the command once.
    void SetUp() override {
        CalibrationCommandsTest::SetUp();
        FrameBuffer flat{};
        Fill(flat, 500);
        for (int y = 10; y <= 19; ++y)
            for (int x = 0; x < IMAGE_COLUMNS; ++x) At(flat, x, y) = 1000;
        ChooseRawFile(flat, "~flat");
        Fill(image, 2000);
    }
};

TEST_F(FlatFieldCommandTest, TreatsRowsOneTo289WithOneProgressStepPerRow) {
    CmdApplyFlatField();
    EXPECT_EQ(ui.progressCaption, "FLAT FIELD PROGRESS");
    EXPECT_FALSE(ui.progressOpen);
    std::vector<int> expected;
    // One position per treated row 1..289, starting at 10, so 289 positions from 10 to 298.
    for (int p = 10; p < 10 + 289; ++p) expected.push_back(p);
    EXPECT_EQ(ProgressPositions(), expected);

    // Row 0 is never treated, even without a label.
    for (int x = 0; x < IMAGE_STRIDE; ++x) ASSERT_EQ(At(image, x, 0), 2000) << "row 0, column " << x;
    EXPECT_EQ(At(image, 5, 1), 4000);
    EXPECT_EQ(At(image, 509, 289), 4000);
    // Row 15 lies in the level patch: 2000 / 1000 × 1000 = 2000, while rows outside it become 2000
    // / 500 × 1000 = 4000.
    EXPECT_EQ(At(image, 200, 15), 2000);
    for (int x : {0, 4, 510, 511}) EXPECT_EQ(At(image, x, 100), 2000) << x;
    EXPECT_EQ(At(images.undoImage, 5, 1), 2000);
    EXPECT_EQ(History(0), "Flat Field Applied");
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
}

TEST_F(FlatFieldCommandTest, LeavesRowsZeroToTenOfALabelledImage) {
    MarkLabelled(image);
    const FrameBuffer before = image;
    CmdApplyFlatField();
    // The first 11 rows (0..10) of a labelled image must be unchanged. Row 11 is the first treated
    // row.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 11 * IMAGE_STRIDE, before.begin()));
    EXPECT_EQ(At(image, 5, 11), 2000);  // in the level patch
    EXPECT_EQ(At(image, 5, 20), 4000);
    const std::vector<int> positions = ProgressPositions();
    // Rows 11..289 are 279 rows, and the positions still start at 10, so the last is 288.
    ASSERT_EQ(positions.size(), 279u);
    EXPECT_EQ(positions.front(), 10);
    EXPECT_EQ(positions.back(), 288);
}

}  // namespace
}  // namespace orvex::testing

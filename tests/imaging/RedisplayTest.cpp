/*
 * Drives Redisplay and WriteDisplayBitmap through the scripted window and a real drive folder. It
 * checks the caption, which bitmap file is written and loaded, its size, the palette that auto
 * contrast sets, and the outcome when the file cannot be created or written. Write failures are
 * injected through AtomicFile's write limit, which the tests set back to -1 afterwards so later
 * writes go through. On a failed write the earlier file stays as it was and nothing is loaded. The
 * current display image is then shown from memory after the message box.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/DisplayTestSupport.h"
#include "imaging/Redisplay.h"
#include "platform/AtomicFile.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FillMainRow;
using testing::PixelWithHigh;
using testing::WriteFileBytes;
using RedisplayTest = testing::ProgramFixture;

TEST_F(RedisplayTest, WritesTheDisplayBitmapAndHasTheWindowLoadIt) {
    display.currentFileName = "M42.FIT";
    Redisplay();
    EXPECT_EQ(ui.caption, "ORVEX_K7 - M42.FIT");
    ASSERT_EQ(ui.loadedBitmaps, std::vector<std::string>{Mapped(DISPLAY_BITMAP_FILE)});
    // 149558 bytes is a 54-byte header, a 1024-byte palette of 256 four-byte entries and 512 x 290
    // one-byte pixels: 1078 + 148480.
    EXPECT_EQ(FileBytes(Mapped(DISPLAY_BITMAP_FILE)).size(), 149558u);
    EXPECT_TRUE(ui.boxes.empty());
    // The start pattern's row 100 is 22500, display value 87.
    EXPECT_EQ(images.displayImage[100 * IMAGE_STRIDE + 3], 87);
}

TEST_F(RedisplayTest, FocusBitmapIsLoadedWhenItIsTheOneToShow) {
    display.useFocusBitmap = 1;
    Redisplay();
    EXPECT_EQ(ui.loadedBitmaps, std::vector<std::string>{Mapped(FOCUS_BITMAP_FILE)});
    // 17462 is 1078 + 128 * 128 for the 128 x 128 focus view.
    EXPECT_EQ(FileBytes(Mapped(FOCUS_BITMAP_FILE)).size(), 17462u);
    EXPECT_EQ(display.focusBitmapReady, 1);
}

TEST_F(RedisplayTest, UnreadableBitmapIsReported) {
    // The single scripted load result is false, so the window's load of the bitmap fails.
    ui.loadResults = {false};
    Redisplay();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Cannot open bitmap file"});
}

TEST_F(RedisplayTest, AutoContrastTakesItsBlackPointFromTheImage) {
    for (int y = 20; y < 50; ++y) FillMainRow(y, PixelWithHigh(40));
    display.autoContrast = 1;
    Redisplay();
    EXPECT_EQ(images.backgroundLevel, 40);
    const auto b = FileBytes(Mapped(DISPLAY_BITMAP_FILE));
    ASSERT_EQ(b.size(), 149558u);
    // Palette entries start at byte 54, four bytes each, so entry 40 begins at byte 214; with 40
    // as the black point, entry 100 reads 165.
    EXPECT_EQ(b[54 + 4 * 40], 0);    // entry 40 is black
    EXPECT_EQ(b[54 + 4 * 100], 165);  // entry 100 lifts to 165
}

// On a full disk the bitmap file keeps the earlier picture; the window shows
// the current image all the same, from memory, after the message.
TEST_F(RedisplayTest, BitmapNotWrittenShowsMessageThenTheCurrentImageFromMemory) {
    const std::string target = Mapped(DISPLAY_BITMAP_FILE);
    struct Case {
        long long failAfter;
        const char* message;
    };
    // Limits of 0 and 1077 bytes fail inside the 1078 bytes of header and palette. A limit of 1078
    // fails at the first pixel byte, and the last limit fails one byte past seven eighths of the
    // 148480 pixel bytes, 18560 being one eighth.
    const Case cases[] = {
        {0, "Unable to create temp bitmap file header"},
        {1077, "Unable to create temp bitmap file header"},
        {1078, "Unable to create temp bitmap file"},
        {1078 + 18560 * 7 + 1, "Unable to create temp bitmap file"},
    };
    const std::vector<std::uint8_t> previous = {'o', 'l', 'd'};
    for (const Case& c : cases) {
        WriteFileBytes(target, previous);
        ui.boxes.clear();
        ui.events.clear();
        ui.loadedBitmaps.clear();
        ui.shownPictures.clear();
        // Writes fail once c.failAfter bytes have gone out, until -1 lifts the limit again.
        AtomicFile::FailWritesAfterForTests(c.failAfter);
        Redisplay();
        AtomicFile::FailWritesAfterForTests(-1);
        EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{c.message}) << "failing after " << c.failAfter;
        // The target still holds its three old bytes, so the failed write never replaced it.
        EXPECT_EQ(FileBytes(target), previous) << "failing after " << c.failAfter;
        EXPECT_TRUE(ui.loadedBitmaps.empty()) << "the stale file is not loaded";
        ASSERT_EQ(ui.shownPictures.size(), 1u) << "failing after " << c.failAfter;
        EXPECT_EQ(ui.events.back(), "show picture 512x290") << "shown after the message";
        const std::vector<std::uint8_t> current(images.displayImage.begin(),
                                                images.displayImage.begin() + IMAGE_STRIDE * IMAGE_ROWS);
        EXPECT_EQ(ui.shownPictures[0].pixels, current) << "failing after " << c.failAfter;
        // Only the target itself remains in the drive root.
        EXPECT_EQ(std::distance(fs::directory_iterator(driveRoot()), fs::directory_iterator()), 1)
            << "no temporary file is left behind";
    }
}

TEST_F(RedisplayTest, BitmapThatCannotBeCreatedIsReportedAndTheImageShownFromMemory) {
    display.useFocusBitmap = 1;
    // A root folder that does not exist makes creating the bitmap file fail.
    SetDriveRoot(driveRoot() + "/no such folder");
    Redisplay();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Failed to create temp bitmap"});
    EXPECT_TRUE(ui.loadedBitmaps.empty());
    ASSERT_EQ(ui.shownPictures.size(), 1u);
    // The picture shown from memory has the focus view's 128 x 128 size.
    EXPECT_EQ(ui.shownPictures[0].width, 128);
    EXPECT_EQ(ui.shownPictures[0].height, 128);
}

TEST_F(RedisplayTest, WriteResultsAreNumbered) {
    EXPECT_EQ(WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), false, false), BitmapResult::Ok);
    // A limit of 10 bytes stops the write inside the header; 2000 stops it inside the pixels.
    AtomicFile::FailWritesAfterForTests(10);
    EXPECT_EQ(WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), false, false),
              BitmapResult::HeaderFailed);
    AtomicFile::FailWritesAfterForTests(2000);
    EXPECT_EQ(WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), false, false),
              BitmapResult::PixelsFailed);
    AtomicFile::FailWritesAfterForTests(-1);
    SetDriveRoot(driveRoot() + "/no such folder");
    EXPECT_EQ(WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), false, false),
              BitmapResult::CreateFailed);
}

}  // namespace
}  // namespace orvex

/*
 * Checks the file WriteGuiderBitmap writes: an 8-bit paletted bitmap of the 500 by 290 guide
 * frame, with its headers, its pixel order, the palette chosen by the display flags, and the
 * earlier file kept when a write fails. The fixture supplies the shared guideCamera, display and
 * images state the writer reads, and the drive root that Mapped and driveRoot resolve paths
 * against. Each test sets that state first, then calls WriteGuiderBitmap, then reads the bytes
 * back.
 */
#include "guiding/GuiderBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "camera/GuideCameraSettings.h"
#include "imaging/DisplayTestSupport.h"
#include "platform/AtomicFile.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using testing::FileBytes;
using testing::Le16;
using testing::Le32;
using testing::WriteFileBytes;

class GuiderBitmapTest : public testing::ProgramFixture {
protected:
    // Reads back whatever the writer left at the mapped path of GUIDER_BITMAP_FILE.
    std::vector<std::uint8_t> Written() { return FileBytes(Mapped(GUIDER_BITMAP_FILE)); }

    // Every guide-frame pixel gets its own high byte (and a low byte that
    // must not show), so a row written in the wrong place shows.
    static void MarkFrame() {
        // Adjacent rows differ by 7 in their high bytes, so a row written in the wrong place, or
        // in reverse order, changes the bytes the next test compares.
        for (int y = 0; y < IMAGE_ROWS; ++y)
            for (int x = 0; x < GUIDER_STRIDE; ++x)
                guideCamera.guiderImage[y * GUIDER_STRIDE + x] = testing::PixelWithHigh((y * 7 + x) % 256);
    }
};

TEST_F(GuiderBitmapTest, HeaderAndSize) {
    ASSERT_EQ(WriteGuiderBitmap(), GuiderBitmapResult::Ok);
    const auto b = Written();
    // 14 bytes of file header, 40 of info header, 256 palette entries of 4 bytes (1078 in all),
    // then 500 * 290 = 145000 pixel bytes. Rows of 500 bytes need no padding because 500 is a
    // multiple of 4.
    ASSERT_EQ(b.size(), 146078u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), 146078u);
    EXPECT_EQ(Le32(b, 6), 0u);
    EXPECT_EQ(Le32(b, 10), 1078u);
    EXPECT_EQ(Le32(b, 14), 40u);
    EXPECT_EQ(Le32(b, 18), 500u);
    EXPECT_EQ(Le32(b, 22), 290u);
    EXPECT_EQ(Le16(b, 26), 1u);
    // Offsets 30 to 53 hold compression, image size, resolution and colour counts, and all must be
    // zero.
    EXPECT_EQ(Le16(b, 28), 8u);
    for (int at = 30; at < 54; ++at) EXPECT_EQ(b[at], 0) << "byte " << at;
}

TEST_F(GuiderBitmapTest, PixelsAreHighBytesBottomRowFirst) {
    MarkFrame();
    ASSERT_EQ(WriteGuiderBitmap(), GuiderBitmapResult::Ok);
    const auto b = Written();
    ASSERT_EQ(b.size(), 146078u);
    // A positive height of 290 means bottom-up rows, so file row r holds frame row 289 - r. Only
    // the high byte of each word is written.
    for (int r = 0; r < IMAGE_ROWS; ++r)
        for (int x = 0; x < GUIDER_STRIDE; ++x)
            ASSERT_EQ(b[1078 + r * 500 + x], guideCamera.guiderImage[(289 - r) * 500 + x] >> 8)
                << "file row " << r << " column " << x;
}

// The flags and background level set the display state. Entry is the palette index checked, and
// blue, green and red are its expected colour.
struct PaletteCase {
    const char* name;
    int falseColour, autoContrast, displayStretch, power, background;
    int entry;
    int blue, green, red;
};

// Expected colours worked out by hand from the transfer and false-colour
// rules. With the display stretch on, the stretch gain wins over the contrast
// curve; false colour follows the curve but not the gain.
const PaletteCase paletteCases[] = {
    {"grey", 0, 0, 0, 14, 0, 0, 0, 0, 0},
    {"grey", 0, 0, 0, 14, 0, 200, 200, 200, 200},
    {"stretch 12 gains 16", 0, 0, 1, 12, 0, 15, 240, 240, 240},
    {"stretch 12 saturates", 0, 0, 1, 12, 0, 16, 255, 255, 255},
    {"stretch 14 gains 4", 0, 0, 1, 14, 0, 63, 252, 252, 252},
    {"stretch 16 gains 1", 0, 0, 1, 16, 0, 100, 100, 100, 100},
    {"stretch power 11 gains 1", 0, 0, 1, 11, 0, 100, 100, 100, 100},
    {"stretch power 25 gains 1", 0, 0, 1, 25, 0, 100, 100, 100, 100},
    {"contrast black up to background", 0, 1, 0, 14, 40, 40, 0, 0, 0},
    {"contrast just above background", 0, 1, 0, 14, 40, 41, 48, 48, 48},
    {"contrast mid", 0, 1, 0, 14, 40, 100, 165, 165, 165},
    {"contrast top", 0, 1, 0, 14, 40, 255, 242, 242, 242},
    {"stretch wins over contrast", 0, 1, 1, 14, 40, 30, 120, 120, 120},
    {"false colour black is blue", 1, 0, 0, 14, 0, 0, 1, 0, 0},
    {"false colour mid", 1, 0, 0, 14, 0, 128, 64, 64, 128},
    {"false colour 240", 1, 0, 0, 14, 0, 240, 15, 225, 240},
    {"false colour grey above 240", 1, 0, 0, 14, 0, 241, 241, 241, 241},
    {"false colour ignores the gain", 1, 0, 1, 14, 0, 10, 11, 0, 10},
    {"false colour through contrast", 1, 1, 0, 14, 40, 100, 59, 106, 165},
    {"false colour through the gain with contrast", 1, 1, 1, 14, 40, 10, 35, 6, 40},
};

TEST_F(GuiderBitmapTest, PaletteFollowsTheDisplayFlags) {
    for (const PaletteCase& c : paletteCases) {
        display.falseColour = c.falseColour;
        display.autoContrast = c.autoContrast;
        display.displayStretch = c.displayStretch;
        display.focusStretchPower = c.power;
        images.backgroundLevel = c.background;
        ASSERT_EQ(WriteGuiderBitmap(), GuiderBitmapResult::Ok) << c.name;
        const auto b = Written();
        // The palette starts after the 54 header bytes, with each entry stored as blue, green,
        // red, then a zero byte.
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(c.entry);
        EXPECT_EQ(b.at(at), c.blue) << c.name << ", entry " << c.entry;
        EXPECT_EQ(b.at(at + 1), c.green) << c.name << ", entry " << c.entry;
        EXPECT_EQ(b.at(at + 2), c.red) << c.name << ", entry " << c.entry;
        EXPECT_EQ(b.at(at + 3), 0) << c.name << ", entry " << c.entry;
    }
}

TEST_F(GuiderBitmapTest, FailedWriteLeavesTheEarlierFile) {
    namespace fs = std::filesystem;
    const std::string target = Mapped(GUIDER_BITMAP_FILE);
    const std::vector<std::uint8_t> earlier = {'o', 'l', 'd'};
    const struct {
        long long failAfter;
        GuiderBitmapResult result;
    } cases[] = {{10, GuiderBitmapResult::HeaderFailed}, {2000, GuiderBitmapResult::PixelsFailed}};
    for (const auto& c : cases) {
        WriteFileBytes(target, earlier);
        AtomicFile::FailWritesAfterForTests(c.failAfter);
        EXPECT_EQ(WriteGuiderBitmap(), c.result) << "failing after " << c.failAfter;
        // Resetting with -1 before the checks lets later writes in the loop, and in other tests,
        // succeed.
        AtomicFile::FailWritesAfterForTests(-1);
        EXPECT_EQ(FileBytes(target), earlier) << "failing after " << c.failAfter;
        // The target is the only entry left in the drive root, so the writer removed its temporary
        // file.
        EXPECT_EQ(std::distance(fs::directory_iterator(driveRoot()), fs::directory_iterator()), 1)
            << "no temporary file is left behind";
    }
    // A root that does not exist makes creating the file fail before any byte is written.
    SetDriveRoot(driveRoot() + "/no such folder");
    EXPECT_EQ(WriteGuiderBitmap(), GuiderBitmapResult::CreateFailed);
}

}  // namespace
}  // namespace orvex

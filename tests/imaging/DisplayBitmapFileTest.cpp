/*
 * Checks the bitmap files that WriteDisplayBitmap produces for each display shape: header fields,
 * colour table, total size, bottom-up row order, in-place stretch and a round trip through
 * ReadDisplayBitmap. The Shape table drives three of the tests, and each iteration calls
 * ResetDisplayState before setting the shape's flags, so no flag carries over from the previous
 * row. Every file is 1078 bytes of headers and colours plus width × height pixel bytes, with no
 * row padding. For example, full frame is 1078 + 512 × 290 = 149558 bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/DisplayTestSupport.h"
#include "imaging/Redisplay.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using testing::FileBytes;
using testing::Le16;
using testing::Le32;

class DisplayBitmapFileTest : public testing::ProgramFixture {
protected:
    // Gives every row of the view its own value, so a flip shows.
    void MarkRows(int rows, int width) {
        // Stores (r * 3 + x) % 253, so row 1 starts at 3 where row 0 starts at 0, and every value
        // stays in 0..252.
        for (int r = 0; r < rows; ++r)
            for (int x = 0; x < width; ++x) images.displayImage[r * width + x] = static_cast<std::uint8_t>((r * 3 + x) % 253);
    }

    // The flip buffer receives the reordered rows that go into the file, which
    // PixelRowsAreStoredBottomRowFirst compares with the pixel bytes.
    BitmapResult Write(bool focus, bool vyra7) {
        return WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), focus, vyra7);
    }
};

// One configuration: the display flags to set, which file the write must produce, and that file's
// expected total size and header width and height.
struct Shape {
    const char* name;
    bool focus;
    int guideFrame;
    int useFocusBitmap;
    bool vyra7;
    const char* file;
    std::uint32_t size;
    std::int32_t width;
    std::int32_t height;
};

// The small bitmap file holds 17462 bytes: 1078 of header and colours and
// 128 x 128 pixels.
const Shape shapes[] = {
    {"full frame", false, 0, 0, false, DISPLAY_BITMAP_FILE, 149558, 512, 290},
    {"vyra7", false, 0, 0, true, DISPLAY_BITMAP_FILE, 192054, 512, 373},
    {"focus frame", true, 0, 0, false, FOCUS_BITMAP_FILE, 17462, 128, 128},
    {"focus frame ignores vyra7", true, 0, 0, true, FOCUS_BITMAP_FILE, 17462, 128, 128},
    {"guide frame", false, 1, 0, false, FOCUS_BITMAP_FILE, 17462, 128, 128},
    {"focus bitmap", false, 0, 1, false, FOCUS_BITMAP_FILE, 17462, 128, 128},
};

// Compares the 54-byte file and info headers field by field: 'BM', size, zero reserved word, pixel
// offset 1078, info size 40, width, height, one plane and 8 bits per pixel.
TEST_F(DisplayBitmapFileTest, HeaderFieldsAndSizeOfEachShape) {
    for (const Shape& s : shapes) {
        ResetDisplayState();
        display.guideFrameDisplay = s.guideFrame;
        display.useFocusBitmap = s.useFocusBitmap;
        display.falseColour = 1;
        ASSERT_EQ(Write(s.focus, s.vyra7), BitmapResult::Ok) << s.name;
        const auto b = FileBytes(Mapped(s.file));
        ASSERT_EQ(b.size(), s.size) << s.name;
        EXPECT_EQ(b[0], 'B') << s.name;
        EXPECT_EQ(b[1], 'M') << s.name;
        EXPECT_EQ(Le32(b, 2), s.size) << s.name;
        EXPECT_EQ(Le32(b, 6), 0u) << s.name;
        EXPECT_EQ(Le32(b, 10), 1078u) << s.name;
        EXPECT_EQ(Le32(b, 14), 40u) << s.name;
        EXPECT_EQ(static_cast<std::int32_t>(Le32(b, 18)), s.width) << s.name;
        EXPECT_EQ(static_cast<std::int32_t>(Le32(b, 22)), s.height) << s.name;
        EXPECT_EQ(Le16(b, 26), 1u) << s.name;
        EXPECT_EQ(Le16(b, 28), 8u) << s.name;
        // Bytes 30 to 53 are compression, image size, resolution and colour counts, and all of
        // them must be written as zero.
        for (int at = 30; at < 54; ++at) ASSERT_EQ(b[at], 0) << s.name << " byte " << at;
        const Palette palette = BuildDisplayPalette();
        // Each colour takes four bytes from offset 54 in blue, green, red, zero order, and all 256
        // must match the palette built with false colour on.
        for (int i = 0; i < 256; ++i) {
            const std::size_t at = 54 + 4 * i;
            ASSERT_EQ(b[at], palette[i].blue) << s.name << " colour " << i;
            ASSERT_EQ(b[at + 1], palette[i].green) << s.name << " colour " << i;
            ASSERT_EQ(b[at + 2], palette[i].red) << s.name << " colour " << i;
            ASSERT_EQ(b[at + 3], 0) << s.name << " colour " << i;
        }
        // Only the writes that produce the small file set focusBitmapReady.
        EXPECT_EQ(display.focusBitmapReady, std::string(s.file) == FOCUS_BITMAP_FILE ? 1 : 0) << s.name;
    }
}

// The file holds the view as it was written (after any stretch, which works
// in place), bottom row first.
TEST_F(DisplayBitmapFileTest, PixelRowsAreStoredBottomRowFirst) {
    for (const Shape& s : shapes) {
        ResetDisplayState();
        display.guideFrameDisplay = s.guideFrame;
        display.useFocusBitmap = s.useFocusBitmap;
        MarkRows(s.height, s.width);
        ASSERT_EQ(Write(s.focus, s.vyra7), BitmapResult::Ok) << s.name;
        const auto b = FileBytes(Mapped(s.file));
        ASSERT_EQ(b.size(), s.size) << s.name;
        for (int r = 0; r < s.height; ++r) {
            // View row r lands at file row height − 1 − r. For full frame, row 0 starts at 1078 +
            // 289 × 512.
            const auto fileRow = b.begin() + 1078 + static_cast<std::ptrdiff_t>(s.height - 1 - r) * s.width;
            const auto viewRow = images.displayImage.begin() + static_cast<std::ptrdiff_t>(r) * s.width;
            ASSERT_TRUE(std::equal(viewRow, viewRow + s.width, fileRow)) << s.name << " row " << r;
        }
        // The flip buffer must hold exactly the pixel bytes that went to the file, in file order.
        EXPECT_TRUE(std::equal(images.displayFlipImage.begin(), images.displayFlipImage.begin() + s.width * s.height,
                               b.begin() + 1078))
            << s.name;
    }
}

TEST_F(DisplayBitmapFileTest, StretchRunsWhenDisplayStretchIsOnOrForTheFocusFrame) {
    struct Case {
        const char* name;
        int displayStretch;
        bool focus;
        // 60 − 50 = 10 and table[10] at power 2 is 19, so the two stretched cases show 19 and the
        // plain case leaves 60.
        std::uint8_t shown;  // a view byte of 60 with displayMin 50 and power 2
    };
    const Case cases[] = {
        {"plain", 0, false, 60},
        {"display stretch", 1, false, 19},
        {"focus frame", 0, true, 19},
    };
    for (const Case& c : cases) {
        ResetDisplayState();
        display.displayStretch = c.displayStretch;
        display.displayStretchPower = 2;
        display.focusStretchPower = 2;
        // Sets the focus flag so the focus case takes its power from focusStretchPower. Both
        // powers are 2 here, so both stretched cases expect the same bytes.
        display.focusFrameDisplay = c.focus ? 1 : 0;
        images.displayImage.fill(60);
        images.displayImage[100] = 50;  // the smallest non-zero byte
        ASSERT_EQ(Write(c.focus, false), BitmapResult::Ok) << c.name;
        EXPECT_EQ(images.displayImage[0], c.shown) << c.name;
        EXPECT_EQ(images.displayImage[100], c.displayStretch || c.focus ? 0 : 50) << c.name;
    }
}

TEST_F(DisplayBitmapFileTest, ReadsBackWhatWasWritten) {
    for (const Shape& s : shapes) {
        ResetDisplayState();
        display.guideFrameDisplay = s.guideFrame;
        display.useFocusBitmap = s.useFocusBitmap;
        display.falseColour = 1;
        MarkRows(s.height, s.width);
        ASSERT_EQ(Write(s.focus, s.vyra7), BitmapResult::Ok) << s.name;
        // Reused for every shape. Each read overwrites the width, height, palette and the first
        // width × height pixels that are compared.
        static DisplayBitmap read;
        ASSERT_TRUE(ReadDisplayBitmap(Mapped(s.file), read)) << s.name;
        EXPECT_EQ(read.width, s.width) << s.name;
        EXPECT_EQ(read.height, s.height) << s.name;
        EXPECT_EQ(read.palette, BuildDisplayPalette()) << s.name;
        // The reader returns rows top first, so its pixels must equal the view byte for byte even
        // though the file stores them bottom first.
        EXPECT_TRUE(std::equal(read.pixels.begin(), read.pixels.begin() + s.width * s.height, images.displayImage.begin()))
            << s.name;
    }
}

}  // namespace
}  // namespace orvex

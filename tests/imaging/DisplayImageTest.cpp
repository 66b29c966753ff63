#include <gtest/gtest.h>

#include "imaging/Redisplay.h"
#include "imaging/DisplayTestSupport.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using testing::FillMainRow;
using testing::PixelWithHigh;
using DisplayImageTest = testing::ProgramFixture;

std::uint8_t DisplayAt(int x, int y, int stride = IMAGE_STRIDE) { return images.displayImage[y * stride + x]; }

TEST_F(DisplayImageTest, OnlyTheHighByteOfAPixelShows) {
    struct Case {
        std::uint16_t pixel;
        std::uint8_t shown;
    };
    const Case cases[] = {{65535, 255}, {255, 0}, {256, 1}, {0x8000, 128}, {0, 0}};
    for (const Case& c : cases) {
        images.mainImage[7 * IMAGE_STRIDE + 100] = c.pixel;
        BuildDisplayImage();
        EXPECT_EQ(DisplayAt(100, 7), c.shown) << "pixel " << c.pixel;
    }
}

TEST_F(DisplayImageTest, PaddingColumnsAreBlackInBothGeometries) {
    images.mainImage.fill(65535);
    for (int vyra7 : {0, 1}) {
        display.vyra7Geometry = vyra7;
        BuildDisplayImage();
        const int rows = vyra7 ? VYRA7_ROWS : IMAGE_ROWS;
        for (int y = 0; y < rows; ++y) {
            ASSERT_EQ(DisplayAt(509, y), 255) << "row " << y;
            ASSERT_EQ(DisplayAt(510, y), 0) << "row " << y;
            ASSERT_EQ(DisplayAt(511, y), 0) << "row " << y;
        }
    }
}

TEST_F(DisplayImageTest, SmallFrameTakesTheFirst16384WordsAtStride128) {
    for (int i = 0; i < SMALL_FRAME_BYTES; ++i) images.mainImage[i] = PixelWithHigh(i % 251);
    images.displayImage[SMALL_FRAME_BYTES] = 77;  // past the small frame
    for (bool guide : {false, true}) {
        display.focusFrameDisplay = guide ? 0 : 1;
        display.guideFrameDisplay = guide ? 1 : 0;
        BuildDisplayImage();
        EXPECT_EQ(DisplayAt(0, 0, SMALL_FRAME_SIDE), 0);
        EXPECT_EQ(DisplayAt(127, 0, SMALL_FRAME_SIDE), 127);
        EXPECT_EQ(DisplayAt(0, 1, SMALL_FRAME_SIDE), 128);
        EXPECT_EQ(DisplayAt(127, 127, SMALL_FRAME_SIDE), 16383 % 251);
        EXPECT_EQ(images.displayImage[SMALL_FRAME_BYTES], 77) << "bytes past the frame are left alone";
    }
}

TEST_F(DisplayImageTest, Vyra7FirstAndLastRowsAreTheSourceEdgeRows) {
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) images.mainImage[y * IMAGE_STRIDE + x] = PixelWithHigh((x * 7 + y * 13) % 256);
    display.vyra7Geometry = 1;
    BuildDisplayImage();
    for (int x = 0; x < IMAGE_COLUMNS; ++x) {
        ASSERT_EQ(DisplayAt(x, 0), (x * 7) % 256) << "column " << x;
        ASSERT_EQ(DisplayAt(x, VYRA7_ROWS - 1), (x * 7 + 289 * 13) % 256) << "column " << x;
    }
}

// Output row i interpolates source rows h and h + 1 with s = i / 1.2862069
// as a 32-bit float, h = trunc(s), f = s - h. The rows 217 and 230 land on
// the other side of a whole number when the scale is a double.
TEST_F(DisplayImageTest, Vyra7InteriorRowsInterpolateInThirtyTwoBitFloat) {
    struct Case {
        int outputRow;
        int sourceRow;  // h
        int lower, upper;  // display values of rows h and h + 1
        int shown;
    };
    const Case cases[] = {
        {1, 0, 0, 200, 155},      // f = 0.77748
        {2, 1, 200, 0, 89},       // f = 0.55496: 200 - 110.99
        {100, 77, 10, 250, 189},  // f = 0.74799
        {217, 168, 0, 251, 179},  // exactly 178.997; the float gives 179
        {217, 168, 251, 0, 71},   // exactly 72.003; the float gives 71
        {230, 178, 0, 206, 169},  // exactly 168.997
        {371, 288, 40, 90, 62},   // f = 0.44504
        {372, 289, 77, 200, 77},  // the last row repeats row 289 (f = 0.22253)
    };
    display.vyra7Geometry = 1;
    for (const Case& c : cases) {
        FillMainRow(c.sourceRow, PixelWithHigh(c.lower));
        // For row 372 this fills the spare words past the image, which must not show.
        FillMainRow(c.sourceRow + 1, PixelWithHigh(c.upper));
        BuildDisplayImage();
        EXPECT_EQ(DisplayAt(0, c.outputRow), c.shown) << "output row " << c.outputRow;
        EXPECT_EQ(DisplayAt(509, c.outputRow), c.shown) << "output row " << c.outputRow;
        FillStartPattern();
    }
}

}  // namespace
}  // namespace orvex

/*
 * Tests the zoom arithmetic that maps between window and picture coordinates. It covers the zoom
 * steps from 0.5 to 4, pixel lookup at a zoom factor with scrolling, the proportional mapping of a
 * fitted picture, and the largest whole zoom that fits a window. Round trips check that the window
 * position found for a pixel maps back to that same pixel.
 */
#include <gtest/gtest.h>

#include "imaging/ViewZoom.h"

namespace orvex {
namespace {

TEST(ViewZoomTest, ZoomStepsStopAtTheEnds) {
    // The factor doubles from 0.5 up to 4 and stays put at either end.
    EXPECT_EQ(ZoomFactorIn(0.5), 1.0);
    EXPECT_EQ(ZoomFactorIn(1.0), 2.0);
    EXPECT_EQ(ZoomFactorIn(2.0), 4.0);
    EXPECT_EQ(ZoomFactorIn(4.0), 4.0);
    EXPECT_EQ(ZoomFactorOut(4.0), 2.0);
    EXPECT_EQ(ZoomFactorOut(1.0), 0.5);
    EXPECT_EQ(ZoomFactorOut(0.5), 0.5);
}

TEST(ViewZoomTest, EveryWindowPixelLiesInOnePicturePixelAndBack) {
    struct Case {
        int windowPos, scroll;
        double factor;
        int pixel;
    };
    // The pixel is (windowPos + scroll) / factor rounded down: (405 + 30) / 2 = 217.5 gives 217,
    // and -1 at 2.0 gives -1, so rounding goes towards minus infinity.
    const Case cases[] = {
        {0, 0, 1.0, 0},    {37, 10, 1.0, 47},  {0, 0, 2.0, 0},     {1, 0, 2.0, 0},   {2, 0, 2.0, 1},
        {405, 0, 2.0, 202}, {405, 30, 2.0, 217}, {7, 0, 4.0, 1},    {8, 0, 4.0, 2},   {3, 0, 0.5, 6},
        {-1, 0, 2.0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicturePixelAt(c.windowPos, c.scroll, c.factor), c.pixel)
            << c.windowPos << " + " << c.scroll << " at " << c.factor;
        // The round trip is checked only at factors of 1 or more, where each pixel has a window
        // position of its own.
        if (c.factor >= 1.0) EXPECT_EQ(PicturePixelAt(WindowPosOfPixel(c.pixel, c.scroll, c.factor), c.scroll, c.factor), c.pixel);
    }
    EXPECT_EQ(WindowPosOfPixel(200, 0, 1.0), 200);  // 1:1 is the program's own view
    // At 1:1, a scroll of 50 moves pixel 200 to window position 150.
    EXPECT_EQ(WindowPosOfPixel(200, 50, 1.0), 150);
}

TEST(ViewZoomTest, AFittedPictureMapsInProportion) {
    // 512 picture pixels over 800 window pixels, 290 over 400.
    EXPECT_EQ(FittedPicturePixelAt(0, 800, 512), 0);
    // Position p maps to p * 512 / 800 rounded down, so 799 gives 511 and 400 gives 256.
    EXPECT_EQ(FittedPicturePixelAt(799, 800, 512), 511);
    EXPECT_EQ(FittedPicturePixelAt(400, 800, 512), 256);
    EXPECT_EQ(FittedPicturePixelAt(-1, 800, 512), -1);
    // A zero-width window gives 0 instead of a division by zero.
    EXPECT_EQ(FittedPicturePixelAt(10, 0, 512), 0);  // no window
    for (int pixel : {0, 100, 202, 289})
        EXPECT_EQ(FittedPicturePixelAt(FittedWindowPosOfPixel(pixel, 400, 290), 400, 290), pixel) << pixel;
    EXPECT_EQ(FittedWindowPosOfPixel(200, 512, 512), 200);
}

TEST(ViewZoomTest, TheLargestWholeZoomThatFits) {
    // 1066 / 512 and 586 / 290 both round down to 2, so 2 is the largest whole factor that fits
    // both ways.
    EXPECT_EQ(LargestWholeZoom(1066, 586, 512, 290), 2);  // two thirds of 1600 x 1000, less the bars
    // Here the height limits the zoom: 1300 / 290 rounds down to 4, while the width alone would
    // allow 5.
    EXPECT_EQ(LargestWholeZoom(2560, 1300, 512, 290), 4);
    EXPECT_EQ(LargestWholeZoom(533, 320, 512, 290), 1);
    EXPECT_EQ(LargestWholeZoom(300, 200, 512, 290), 1);  // never below 1:1
    EXPECT_EQ(LargestWholeZoom(300, 200, 0, 0), 1);
}

}  // namespace
}  // namespace orvex

// The main camera's frames as the program lays them into the image store:
// the full frame at a stride of 512 words between 6-word zero margins, the
// focus window at a stride of 128, both holding what the simulated sky and
// sensor produced.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <cmath>
#include <vector>

#include "base/PointerModes.h"
#include "camera/ExposureFixture.h"
#include "camera/ExposureSettings.h"
#include "camera/MainExposure.h"
#include "imaging/ImageStore.h"
#include "camera/ReadoutState.h"

namespace orvex::testing {
namespace {

constexpr std::uint16_t UNTOUCHED = 0xBEEF;

class ReadMainFrameTest : public ExposureFixture {
protected:
    // A one-second exposure of both fields, read into mainImage.
    void ExposeAndReadFullFrame() {
        images.mainImage.fill(UNTOUCHED);
        readout.readFlags = READ_FIELDS_BOTH;
        exposure.exposureMs = 1000;
        StartMainExposure();
        EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::Ok);
    }

    static std::uint16_t Main(int column, int row) { return images.mainImage[row * IMAGE_STRIDE + column]; }
};

TEST_F(ReadMainFrameTest, FullFrameLiesBetweenSixZeroWordsAtStride512) {
    ExposeAndReadFullFrame();
    for (int row = 0; row < SENSOR_ROWS; ++row) {
        for (int word = 0; word < 6; ++word) {
            ASSERT_EQ(Main(word, row), 0) << "left margin, row " << row << " word " << word;
            ASSERT_EQ(Main(506 + word, row), 0) << "right margin, row " << row << " word " << 506 + word;
        }
        for (int column = 0; column < SENSOR_COLUMNS; ++column)
            ASSERT_EQ(Main(6 + column, row), ReplyPixel(std::size_t(row) * SENSOR_COLUMNS + column))
                << "camera column " << column << ", row " << row;
    }
    // Nothing beyond the 290 rows is written.
    EXPECT_TRUE(std::all_of(images.mainImage.begin() + IMAGE_WORDS, images.mainImage.end(),
                            [](std::uint16_t w) { return w == UNTOUCHED; }));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReadMainFrameTest, FullFrameIsTheSimulatedSky) {
    // Five seconds, waited out here as the sequencer would, then read at once.
    images.mainImage.fill(UNTOUCHED);
    exposure.exposureMs = 5000;
    StartMainExposure();
    clock.WaitFor(exposure.exposureMs);
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::Ok);

    // Pixel for pixel what the camera produced for this exposure.
    const std::vector<std::uint8_t> sky = ReplayLastReplyOnTwin();
    ASSERT_EQ(sky.size(), FULL_FRAME_BYTES);
    int differing = 0;
    for (int row = 0; row < SENSOR_ROWS; ++row)
        for (int column = 0; column < SENSOR_COLUMNS; ++column) {
            std::size_t i = 2 * (std::size_t(row) * SENSOR_COLUMNS + column);
            differing += Main(6 + column, row) != (sky[i] | sky[i + 1] << 8);
        }
    EXPECT_EQ(differing, 0);

    // The sky background: bias 1000 plus five seconds of sky and dark
    // current at 22 a second.
    std::vector<std::uint16_t> pixels;
    for (int row = 0; row < SENSOR_ROWS; ++row)
        pixels.insert(pixels.end(), &images.mainImage[row * IMAGE_STRIDE + 6],
                      &images.mainImage[row * IMAGE_STRIDE + 506]);
    std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end());
    const double background = pixels[pixels.size() / 2];
    EXPECT_NEAR(background, 1110, 5);

    // The brighter stars lie where the sky puts them, 6 words right of
    // their camera column: the centroid of the light above the background.
    int checked = 0;
    for (const sim::Star& star : camera->StarsOnMainCamera(clock.NowMs())) {
        const int x = static_cast<int>(std::lround(star.x)), y = static_cast<int>(std::lround(star.y));
        if (star.flux < 4000 || x < 4 || x > 495 || y < 4 || y > 285) continue;
        double sum = 0, sumX = 0, sumY = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const double light = Main(6 + x + dx, y + dy) - background;
                sum += light, sumX += light * (x + dx), sumY += light * (y + dy);
            }
        EXPECT_NEAR(sumX / sum, star.x, 0.25) << "star at " << star.x << ", " << star.y;
        EXPECT_NEAR(sumY / sum, star.y, 0.25) << "star at " << star.x << ", " << star.y;
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

TEST_F(ReadMainFrameTest, FocusWindowIsCopiedUnchangedAtStride128) {
    images.mainImage.fill(UNTOUCHED);
    exposure.exposureMs = 500;
    readout.guidingFrameLeft = 100;
    readout.guidingFrameTop = 80;
    StartMainExposure();
    EXPECT_EQ(ReadFocusWindow(images.mainImage), LinkResult::Ok);

    const std::vector<std::uint8_t> sky = ReplayLastReplyOnTwin();
    ASSERT_EQ(sky.size(), FOCUS_WINDOW_BYTES);
    for (int i = 0; i < FOCUS_WINDOW_WORDS; ++i)
        ASSERT_EQ(images.mainImage[i], sky[2 * i] | sky[2 * i + 1] << 8) << "window word " << i;
    EXPECT_TRUE(std::all_of(images.mainImage.begin() + FOCUS_WINDOW_WORDS, images.mainImage.end(),
                            [](std::uint16_t w) { return w == UNTOUCHED; }));
}

TEST_F(ReadMainFrameTest, FrameGoesIntoTheBufferItIsGiven) {
    images.mainImage.fill(UNTOUCHED);
    images.secondImage.fill(UNTOUCHED);
    exposure.exposureMs = 10;
    EXPECT_EQ(ReadMainFrame(images.secondImage), LinkResult::Ok);
    EXPECT_EQ(images.secondImage[0], 0);
    EXPECT_EQ(images.secondImage[6], ReplyPixel(0));
    EXPECT_TRUE(std::all_of(images.mainImage.begin(), images.mainImage.end(),
                            [](std::uint16_t w) { return w == UNTOUCHED; }));
}

// The read into a buffer the caller keeps (the INDI driver's frame): the
// window's pixels row after row, nothing written past them, and a buffer
// too small for the window filled only as far as it goes.
TEST_F(ReadMainFrameTest, ReadIntoTheCallersBufferHoldsTheWindowAndNoMore) {
    const ReadWindow window{100, 50, 40, 30, 1, 1};
    std::vector<std::uint16_t> frame(40 * 30 + 8, UNTOUCHED);
    StartMainExposure();
    ASSERT_EQ(ReadMainWindowInto(window, 500, std::span<std::uint16_t>(frame.data(), 40 * 30)), LinkResult::Ok);
    for (std::size_t i = 0; i < 40 * 30; ++i) ASSERT_EQ(frame[i], ReplyPixel(i)) << "pixel " << i;
    EXPECT_TRUE(std::all_of(frame.begin() + 40 * 30, frame.end(), [](std::uint16_t w) { return w == UNTOUCHED; }));
    EXPECT_EQ(DelayOf(Requests().back()), 500u);

    std::vector<std::uint16_t> small(10 + 4, UNTOUCHED);
    ASSERT_EQ(ReadMainWindowInto(window, 500, std::span<std::uint16_t>(small.data(), 10)), LinkResult::Ok);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(small[i], ReplyPixel(i));
    EXPECT_TRUE(std::all_of(small.begin() + 10, small.end(), [](std::uint16_t w) { return w == UNTOUCHED; }));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReadMainFrameTest, AFailedReadIntoTheCallersBufferLeavesItAsItWas) {
    std::vector<std::uint16_t> frame(std::size_t(SENSOR_COLUMNS) * SENSOR_ROWS, UNTOUCHED);
    device->failReadsWithError = 19;
    EXPECT_EQ(ReadMainWindowInto(FULL_FRAME_WINDOW, 2000, frame), LinkResult::ReadFailed);
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](std::uint16_t w) { return w == UNTOUCHED; }));
}

}  // namespace
}  // namespace orvex::testing

/*
 * Checks the shared image store against the program fixture's start state: the ramp in each frame,
 * the label marker test, the two background estimates, undo with its history trimming, and
 * horizontal mirroring. Every test works on the global images, processingHistory and ui objects.
 * Each test therefore sets every pixel or history line it relies on before calling the function
 * under test. The helpers index a frame by column and row through IMAGE_STRIDE and write history
 * lines as fixed-width C strings.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/ProcessingHistory.h"
#include "imaging/ImageCommands.h"
#include "imaging/ImageStore.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using ImageStoreTest = testing::ProgramFixture;

// Returns a reference so tests can both read and write a pixel; row y starts at y * IMAGE_STRIDE,
// so (3, 2) is element 2 * IMAGE_STRIDE + 3.
std::uint16_t& Pixel(FrameBuffer& image, int x, int y) { return image[y * IMAGE_STRIDE + x]; }

// Clears the history, then copies each given line into consecutive slots from slot 0, at most
// HISTORY_LINE_CHARS - 1 characters each.
void SetHistory(std::initializer_list<const char*> lines) {
    ClearHistory();
    int i = 0;
    for (const char* line : lines) std::strncpy(processingHistory[i++].data(), line, HISTORY_LINE_CHARS - 1);
}

// Counts slots up to the first one whose first character is zero, so a gap ends the count and a
// full history gives HISTORY_LINES.
int HistoryLength() {
    int n = 0;
    while (n < HISTORY_LINES && processingHistory[n][0] != '\0') ++n;
    return n;
}

TEST_F(ImageStoreTest, StartPatternIsARampInEveryFrameButTheFlat) {
    for (int y : {0, 1, 145, 289}) {
        for (int x : {0, 255, 509, 511}) {
            // The ramp steps by 225 per row, so row 289 holds 65025, which still fits in 16 bits.
            EXPECT_EQ(Pixel(images.mainImage, x, y), y * 225);
            EXPECT_EQ(Pixel(images.secondImage, x, y), y * 225);
            EXPECT_EQ(Pixel(images.undoImage, x, y), y * 225);
            EXPECT_EQ(Pixel(images.flatImage, x, y), 0);
        }
        // Guider frame A ramps by 200 per row instead, checked at column 499 of GUIDER_STRIDE-wide
        // rows.
        EXPECT_EQ(images.guiderFrameA[y * GUIDER_STRIDE + 499], y * 200);
    }
    EXPECT_EQ(images.guiderFrameB[1000], 0);
}

TEST_F(ImageStoreTest, LabelMarkerIsPixelsFourAndFiveSummingTo34) {
    struct Case { std::uint16_t p4, p5; bool labelled; };
    // The marker needs pixels 4 and 5 to sum to 34. The last case wraps to 34 in 16-bit arithmetic
    // (65535 + 35 = 65570) yet is expected unlabelled, so the sum must be taken without that wrap.
    const Case cases[] = {{17, 17, true}, {0, 34, true}, {34, 0, true}, {17, 16, false}, {65535, 35, false}};
    for (const Case& c : cases) {
        images.mainImage[4] = c.p4;
        images.mainImage[5] = c.p5;
        EXPECT_EQ(IsLabelled(images.mainImage.data()), c.labelled) << c.p4 << "+" << c.p5;
    }
}

TEST_F(ImageStoreTest, BackgroundLevelAveragesTheThreeCommonestHighBytes) {
    // Rows 5..284 hold 100 (most), 60, 20 (least); rows outside are ignored.
    images.mainImage.fill(0);
    // Each counted row has 300 columns of 100, 150 of 60 and 62 of 20; the low byte 77 does not
    // affect the high-byte histogram.
    for (int y = 5; y < 285; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x)
            Pixel(images.mainImage, x, y) = (x < 300 ? 100 : x < 450 ? 60 : 20) * 256 + 77;
    // Row 0 lies outside rows 5 to 284, so its 250s must not reach the histogram, as entry 250
    // staying zero shows.
    for (int x = 0; x < IMAGE_STRIDE; ++x) Pixel(images.mainImage, x, 0) = 250 * 256;
    BackgroundLevel(images.mainImage.data());
    // Integer division: (100 + 60 + 20) / 3 = 60.
    EXPECT_EQ(images.backgroundLevel, (100 + 60 + 20) / 3);
    // 300 columns times 280 rows gives 84000 counts for high byte 100.
    EXPECT_EQ(images.highByteHistogram[100], 300u * 280u);
    EXPECT_EQ(images.highByteHistogram[250], 0u);
}

TEST_F(ImageStoreTest, BackgroundLevelOfAFlatImageIsItsLevel) {
    images.mainImage.fill(90 * 256);
    BackgroundLevel(images.mainImage.data());
    EXPECT_EQ(images.backgroundLevel, 90);
}

TEST_F(ImageStoreTest, AutoContrastBackgroundIsTheModeOfRows20To49) {
    images.mainImage.fill(200 * 256);
    // Two of every three columns hold 40 and the rest 41, so the mode of these rows is 40; the 200
    // elsewhere lies outside the sampled rows.
    for (int y = 20; y < 50; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) Pixel(images.mainImage, x, y) = (x % 3 == 0 ? 41 : 40) * 256;
    AutoContrastBackground(images.mainImage.data());
    EXPECT_EQ(images.backgroundLevel, 40);
}

TEST_F(ImageStoreTest, UndoRestoresTheImageAndDropsTheLastHistoryLine) {
    // SaveUndo runs before the change so the undo frame holds the picture kept in before.
    SaveUndo();
    const FrameBuffer before = images.mainImage;
    images.mainImage.fill(1234);
    SetHistory({"Dark Frame Subtracted", "Normal Stretch"});
    CmdUndo();
    // Only the first IMAGE_WORDS words are compared.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + IMAGE_WORDS, images.mainImage.begin()));
    EXPECT_EQ(HistoryLength(), 1);
    EXPECT_STREQ(processingHistory[0].data(), "Dark Frame Subtracted");
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);  // it redisplays
}

TEST_F(ImageStoreTest, UndoLeavesAnEmptyOrFullHistoryAlone) {
    CmdUndo();
    EXPECT_EQ(HistoryLength(), 0);
    // Every slot filled makes a full history, which undo is expected to leave at HISTORY_LINES
    // lines.
    for (auto& line : processingHistory) std::strcpy(line.data(), "Median");
    CmdUndo();
    EXPECT_EQ(HistoryLength(), HISTORY_LINES);
}

TEST_F(ImageStoreTest, MirrorTwiceGivesBackColumns0To510) {
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) Pixel(images.mainImage, x, y) = static_cast<std::uint16_t>(x * 97 + y);
    const FrameBuffer before = images.mainImage;
    MirrorMainImage();
    // Column x takes the value of column 511 - x across all 512 columns, so a second mirror
    // restores the frame exactly.
    EXPECT_EQ(Pixel(images.mainImage, 0, 7), Pixel(const_cast<FrameBuffer&>(before), 511, 7));
    EXPECT_EQ(Pixel(images.mainImage, 509, 7), Pixel(const_cast<FrameBuffer&>(before), 2, 7));
    EXPECT_EQ(Pixel(images.mainImage, 511, 7), Pixel(const_cast<FrameBuffer&>(before), 0, 7));
    MirrorMainImage();
    EXPECT_TRUE(images.mainImage == before);
}

TEST_F(ImageStoreTest, MirrorLeavesTheLabelStripUntouched) {
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) Pixel(images.mainImage, x, y) = static_cast<std::uint16_t>(x + 1000 * y);
    // Six LABEL_MARKER pixels in row 0 mark the frame as labelled, after which the first
    // LABEL_ROWS rows must stay as they were.
    for (int x = 0; x < 6; ++x) Pixel(images.mainImage, x, 0) = LABEL_MARKER;
    const FrameBuffer before = images.mainImage;
    CmdMirror();
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + LABEL_ROWS * IMAGE_STRIDE, images.mainImage.begin()));
    // The first row below the strip is mirrored, so its column 0 now holds what column 511 held.
    EXPECT_EQ(Pixel(images.mainImage, 0, LABEL_ROWS), 511 + 1000 * LABEL_ROWS);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);  // the wait cursor is gone again
}

}  // namespace
}  // namespace orvex

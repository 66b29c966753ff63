// Merging two images on one marked point in each: starting and refusing a
// merge, marking, File Open taking the base image, the combination itself,
// Merge and Cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "base/Messages.h"
#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "files/FileCommands.h"
#include "imaging/ProcessingHistory.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "processing/Merge.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Returns a reference so a test can read or write a pixel; rows are IMAGE_STRIDE words apart.
std::uint16_t& At(FrameBuffer& image, int x, int y) { return image[y * IMAGE_STRIDE + x]; }

// Compares only the first IMAGE_WORDS words of each buffer.
bool SameImage(const FrameBuffer& a, const FrameBuffer& b) {
    return std::equal(a.begin(), a.begin() + IMAGE_WORDS, b.begin());
}

// Base and merge patterns whose sums stay below 65535 on the left of the
// frame and saturate on the right (from about column 350).
std::uint16_t BaseValue(int x, int y) { return static_cast<std::uint16_t>(100 * x + y); }
// Worked sums: at (1, 1) 101 + 30011 = 30112; at (509, 289) 51189 + 32895 = 84084, which saturates
// to 65535.
std::uint16_t MergeValue(int x, int y) { return static_cast<std::uint16_t>(30000 + 10 * y + x % 7); }

// Fills all IMAGE_STRIDE words of every row, so columns past the combined range hold known base
// values too.
void FillPattern(FrameBuffer& image, std::uint16_t (*value)(int, int)) {
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) At(image, x, y) = value(x, y);
}

// Writes LABEL_MARKER into the first six words of row 0; with either image marked, the
// combination's first row becomes 10.
void MarkLabelled(FrameBuffer& image) {
    for (int x = 0; x < 6; ++x) At(image, x, 0) = LABEL_MARKER;
}

// Installs a RecordingWindow as the merge window after the program fixture is set up and removes
// it before that fixture is torn down, so tests can count how often the merge code opens,
// refreshes and closes it.
class MergeTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        SetMergeWindow(&window);
    }
    void TearDown() override {
        SetMergeWindow(nullptr);
        ProgramFixture::TearDown();
    }

    RecordingWindow window;
};

// ---- Starting a merge -----------------------------------------------------

TEST_F(MergeTest, StartClearsThePointsAndAverageButKeepsCentreOnStar) {
    // Nonzero values beforehand show which fields CmdMerge resets and which it keeps.
    merge.basePoint = {3, 4};
    merge.mergePoint = {5, 6};
    merge.mergeAverage = 1;
    merge.centreOnStar = 1;
    CmdMerge();
    EXPECT_EQ(pointer.mergeMode, 1);
    EXPECT_EQ(merge.markingBase, 1);
    EXPECT_EQ(merge.basePoint.x, 0);
    EXPECT_EQ(merge.basePoint.y, 0);
    EXPECT_EQ(merge.mergePoint.x, 0);
    EXPECT_EQ(merge.mergePoint.y, 0);
    EXPECT_EQ(merge.mergeAverage, 0);
    EXPECT_EQ(merge.centreOnStar, 1);
    EXPECT_EQ(window.opened, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

// arrange puts the program into one state in which CmdMerge must refuse; code is the message it
// must show.
struct Refusal {
    const char* name;
    void (*arrange)();
    MessageCode code;
};

class MergeRefusalTest : public MergeTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MergeRefusalTest, ShowsItsMessageAndChangesNothing) {
    // arrange runs before modeBefore is read, so in the AlreadyMerging case the expected mode is
    // the 1 it set.
    GetParam().arrange();
    const std::int32_t modeBefore = pointer.mergeMode;
    // Set after arrange so the test can see that a refusal leaves the points and the average flag
    // as they were.
    merge.basePoint = {3, 4};
    merge.mergeAverage = 1;
    CmdMerge();
    // Exactly one message box, holding the text for the expected code.
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{MessageText(GetParam().code)});
    EXPECT_EQ(pointer.mergeMode, modeBefore);
    EXPECT_EQ(merge.basePoint.x, 3);
    EXPECT_EQ(merge.mergeAverage, 1);
    EXPECT_EQ(merge.markingBase, 0);
    EXPECT_EQ(window.opened, 0);
}

// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRefusalTest,
    ::testing::Values(Refusal{"Photometry", [] { pointer.photometryMode = 1; }, MessageCode::PointerModesExclusive},
                      Refusal{"RowPlot", [] { pointer.rowPlotMode = 1; }, MessageCode::PointerModesExclusive},
                      // The mode clash is reported before the geometry.
                      Refusal{"RowPlotInVyra7", [] { pointer.rowPlotMode = display.vyra7Geometry = 1; }, MessageCode::PointerModesExclusive},
                      Refusal{"Vyra7Geometry", [] { display.vyra7Geometry = 1; }, MessageCode::MergeGeometry},
                      Refusal{"FitToWindow", [] { display.fitToWindow = 1; }, MessageCode::MergeGeometry},
                      Refusal{"AlreadyMerging", [] { pointer.mergeMode = 1; }, MessageCode::AlreadyMerging}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// ---- Marking --------------------------------------------------------------

TEST_F(MergeTest, ClicksMarkTheBaseUntilAFileIsOpenedThenTheMergeImage) {
    CmdMerge();
    // Before any file is opened, clicks mark the base point; each click refreshes the window.
    SetMergePoint(100, 50);
    SetMergePoint(101, 52);  // a second click moves the point
    EXPECT_EQ(merge.basePoint.x, 101);
    EXPECT_EQ(merge.basePoint.y, 52);
    EXPECT_EQ(window.refreshed, 2);

    FillPattern(images.mainImage, BaseValue);
    const FrameBuffer base = images.mainImage;
    // Ends base marking and copies the shown image into secondImage as the base; clicks after this
    // set mergePoint and leave basePoint at 101, 52.
    MergeFileOpened();
    EXPECT_EQ(merge.markingBase, 0);
    EXPECT_TRUE(SameImage(images.secondImage, base));
    EXPECT_EQ(window.refreshed, 3);

    SetMergePoint(106, 49);
    EXPECT_EQ(merge.basePoint.x, 101);
    EXPECT_EQ(merge.mergePoint.x, 106);
    EXPECT_EQ(merge.mergePoint.y, 49);
}

TEST_F(MergeTest, FileOpenWhileMergingKeepsTheShownImageAsTheBase) {
    FrameBuffer file{};
    FillPattern(file, MergeValue);
    const std::string path = driveRoot() + "/~merge";
    {
        std::ofstream out(path, std::ios::binary);
        for (int y = 0; y < IMAGE_ROWS; ++y)
            for (int x = 0; x < IMAGE_COLUMNS; ++x) {
                // Each pixel is written low byte first; only IMAGE_COLUMNS words per row go to the
                // file, not the full stride.
                const char bytes[2] = {static_cast<char>(At(file, x, y) & 0xFF), static_cast<char>(At(file, x, y) >> 8)};
                out.write(bytes, 2);
            }
    }
    FillPattern(images.mainImage, BaseValue);
    const FrameBuffer base = images.mainImage;
    CmdMerge();
    ui.fileDialogAnswers.push_back({true, path, "~merge", 1});
    CmdOpen();
    // In merge mode the open itself copies the shown image to secondImage before loading the file
    // into mainImage; no click was made, so there is a single refresh.
    EXPECT_EQ(merge.markingBase, 0);
    EXPECT_TRUE(SameImage(images.secondImage, base));
    EXPECT_EQ(At(images.mainImage, 300, 200), MergeValue(300, 200));
    EXPECT_EQ(window.refreshed, 1);
}

TEST_F(MergeTest, FileOpenWithoutAMergeLeavesSecondImageAlone) {
    const FrameBuffer second = images.secondImage;
    FillPattern(images.mainImage, BaseValue);
    const std::string path = driveRoot() + "/~any";
    // Every byte is 1, so each loaded word is 0x0101 whatever the byte order.
    std::ofstream(path, std::ios::binary) << std::string(295800, '\1');
    ui.fileDialogAnswers.push_back({true, path, "~any", 1});
    CmdOpen();
    EXPECT_TRUE(SameImage(images.secondImage, second));
    EXPECT_EQ(At(images.mainImage, 0, 0), 0x0101);
}

// ---- The combination ------------------------------------------------------

struct Combination {
    const char* name;
    // Offset from a base pixel to its partner in the merge image.
    int dx, dy;
    // true halves the sum, false adds with saturation at 65535.
    bool average;
    bool baseLabelled, mergeLabelled;
};

class MergeImagesTest : public MergeTest, public ::testing::WithParamInterface<Combination> {};

// Base pixel (x, y) takes partner (x + dx, y + dy) when that lies in
// columns 1..509 and below the first row (row 0, or row 10 when either image
// is labelled); rows above that first row and pixels without a partner keep
// the base value.
TEST_P(MergeImagesTest, CombinesEveryPixelThatHasAPartner) {
    const Combination& c = GetParam();
    // The base comes from secondImage and the merge image from mainImage; the result lands in
    // mainImage.
    FrameBuffer& base = images.secondImage;
    FrameBuffer& other = images.mainImage;
    FillPattern(base, BaseValue);
    FillPattern(other, MergeValue);
    if (c.baseLabelled) MarkLabelled(base);
    if (c.mergeLabelled) MarkLabelled(other);
    const FrameBuffer baseBefore = base;
    const FrameBuffer otherBefore = other;
    // First row of the combination: 10 when either image is labelled, else 0.
    const int e = c.baseLabelled || c.mergeLabelled ? 10 : 0;

    MergeImages(base.data(), other.data(), c.dx, c.dy, c.average);

    int combined = 0;
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) {
            const int px = x + c.dx, py = y + c.dy;
            std::uint32_t expected = baseBefore[y * IMAGE_STRIDE + x];
            // The base row must be at or below e, but the partner row must be strictly below e, so
            // a partner in row e itself leaves the base value; the partner column must be
            // 1..IMAGE_COLUMNS - 1.
            if (y >= e && e < py && py < IMAGE_ROWS && 0 < px && px < IMAGE_COLUMNS) {
                // Summed in 32 bits, so saturation is tested before any 16-bit wrap.
                const std::uint32_t sum = expected + otherBefore[py * IMAGE_STRIDE + px];
                expected = c.average ? sum / 2 : std::min<std::uint32_t>(sum, 65535);
                ++combined;
            }
            ASSERT_EQ(At(images.mainImage, x, y), expected) << "x " << x << " y " << y;
        }
    // After the merge, secondImage holds the same combined frame as mainImage.
    EXPECT_TRUE(SameImage(base, images.mainImage));
    // Guards against an offset that combines almost nothing and would pass trivially.
    EXPECT_GT(combined, 100000);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeImagesTest,
                         ::testing::Values(Combination{"EqualPoints", 0, 0, false, false, false},
                                           Combination{"EqualPointsAverage", 0, 0, true, false, false},
                                           Combination{"LabelledBase", 0, 0, false, true, false},
                                           Combination{"LabelledMerge", 0, 0, true, false, true},
                                           Combination{"Right5", 5, 0, false, false, false},
                                           Combination{"Left7Down3", -7, 3, false, false, false},
                                           Combination{"Right2Up4Labelled", 2, -4, true, true, false}),
                         [](const ::testing::TestParamInfo<Combination>& info) { return std::string(info.param.name); });

TEST_F(MergeImagesTest, EqualPointsAddWithSaturationExceptTheEdges) {
    FillPattern(images.secondImage, BaseValue);
    FillPattern(images.mainImage, MergeValue);
    MergeImages(images.secondImage.data(), images.mainImage.data(), 0, 0, false);
    FrameBuffer& result = images.mainImage;
    // Row 0 stays base because a partner must lie below row 0; columns 0, 510 and 511 have no
    // partner in 1..509.
    EXPECT_EQ(At(result, 1, 1), BaseValue(1, 1) + MergeValue(1, 1));
    EXPECT_EQ(At(result, 200, 100), BaseValue(200, 100) + MergeValue(200, 100));
    EXPECT_EQ(At(result, 509, 289), 65535);
    for (int x : {0, 510, 511}) EXPECT_EQ(At(result, x, 100), BaseValue(x, 100)) << x;
    for (int x = 0; x < IMAGE_STRIDE; ++x) ASSERT_EQ(At(result, x, 0), BaseValue(x, 0)) << x;
}

TEST_F(MergeImagesTest, ShiftOfFiveKeepsBaseColumns505To511) {
    FillPattern(images.secondImage, BaseValue);
    FillPattern(images.mainImage, MergeValue);
    MergeImages(images.secondImage.data(), images.mainImage.data(), 5, 0, true);
    FrameBuffer& result = images.mainImage;
    // (50 + 30505) / 2 = 15277 in integers.
    EXPECT_EQ(At(result, 0, 50), (BaseValue(0, 50) + MergeValue(5, 50)) / 2);
    EXPECT_EQ(At(result, 504, 50), (BaseValue(504, 50) + MergeValue(509, 50)) / 2);
    // Partners of 505..511 would be columns 510..516, outside 1..509.
    for (int x = 505; x < IMAGE_STRIDE; ++x) EXPECT_EQ(At(result, x, 50), BaseValue(x, 50)) << x;
}

TEST_F(MergeImagesTest, ShiftsBeyondTheFrameLeaveTheBase) {
    FillPattern(images.secondImage, BaseValue);
    FillPattern(images.mainImage, MergeValue);
    const FrameBuffer base = images.secondImage;
    // A shift of 600 leaves no partner column; a shift of -2000000000 leaves no partner row. Even
    // so, mainImage ends equal to the base.
    MergeImages(images.secondImage.data(), images.mainImage.data(), 600, 0, false);
    MergeImages(images.secondImage.data(), images.mainImage.data(), 0, -2000000000, false);
    EXPECT_TRUE(SameImage(images.mainImage, base));
}

// ---- The window's buttons -------------------------------------------------

TEST_F(MergeTest, MergeBeforeAnyOpenDoesNothingAndKeepsTheWindowOpen) {
    CmdMerge();
    SetMergePoint(10, 10);
    const FrameBuffer main = images.mainImage;
    const FrameBuffer second = images.secondImage;
    // Still marking the base, so pressing Merge combines nothing, keeps merge mode and the window
    // open, and sets no redisplay.
    PressMerge();
    EXPECT_EQ(pointer.mergeMode, 1);
    EXPECT_EQ(window.closed, 0);
    EXPECT_TRUE(SameImage(images.mainImage, main));
    EXPECT_TRUE(SameImage(images.secondImage, second));
    EXPECT_EQ(display.redisplayPending, 0);
}

TEST_F(MergeTest, MergeCombinesOnTheMarkedPointsAndRedisplaysOnTheNextPaint) {
    merge.centreOnStar = 1;
    FillPattern(images.mainImage, BaseValue);
    const FrameBuffer undo = images.undoImage;
    CmdMerge();
    SetMergePoint(100, 50);
    MergeFileOpened();
    // The merge point at 105, 48 then gives an offset of 5, -2 from the base point 100, 50.
    FillPattern(images.mainImage, MergeValue);  // what File Open loads
    SetMergePoint(105, 48);
    ToggleMergeAverage();
    EXPECT_EQ(merge.mergeAverage, 1);
    PressMerge();

    EXPECT_EQ(pointer.mergeMode, 0);
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(merge.mergeAverage, 0);
    EXPECT_EQ(merge.centreOnStar, 1);
    EXPECT_EQ(display.redisplayPending, 1);
    EXPECT_EQ(ui.repaints, 1);
    // (10050 + 30480) / 2 = 20265.
    EXPECT_EQ(At(images.mainImage, 100, 50), (BaseValue(100, 50) + MergeValue(105, 48)) / 2);
    // Row 2 pairs with row 0, which is not below row 0, so the base value stays.
    EXPECT_EQ(At(images.mainImage, 300, 2), BaseValue(300, 2));  // partner row 0
    EXPECT_TRUE(SameImage(images.secondImage, images.mainImage));
    // No undo copy and no history line.
    EXPECT_TRUE(SameImage(images.undoImage, undo));
    // An empty first history line means none was written.
    EXPECT_EQ(std::string(processingHistory[0].data()), "");
}

TEST_F(MergeTest, CancelClosesAndKeepsBothImages) {
    FillPattern(images.mainImage, BaseValue);
    CmdMerge();
    MergeFileOpened();
    FillPattern(images.mainImage, MergeValue);
    ToggleMergeAverage();
    const FrameBuffer main = images.mainImage;
    const FrameBuffer second = images.secondImage;
    // Cancel after MergeFileOpened leaves mainImage as loaded and secondImage as the copied base.
    PressMergeCancel();
    EXPECT_EQ(pointer.mergeMode, 0);
    EXPECT_EQ(merge.mergeAverage, 0);
    EXPECT_EQ(window.closed, 1);
    EXPECT_TRUE(SameImage(images.mainImage, main));
    EXPECT_TRUE(SameImage(images.secondImage, second));
    // A new merge may start at once.
    CmdMerge();
    // The window's open count reaches 2, so the earlier close ended merge mode.
    EXPECT_EQ(window.opened, 2);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MergeTest, TogglesFlipTheirBoxesAndRefreshTheWindow) {
    CmdMerge();
    // Three flips end at 1, so centreOnStar started at 0; the average flips once; every toggle
    // refreshes, four refreshes in all.
    ToggleCentreOnStar();
    ToggleCentreOnStar();
    ToggleCentreOnStar();
    ToggleMergeAverage();
    EXPECT_EQ(merge.centreOnStar, 1);
    EXPECT_EQ(merge.mergeAverage, 1);
    EXPECT_EQ(window.refreshed, 4);
}

}  // namespace
}  // namespace orvex::testing

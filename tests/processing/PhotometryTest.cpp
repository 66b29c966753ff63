// Photometry: starting and its refusals, the mask sums of clicked points,
// the pointer value, the buttons and what the window shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "processing/Photometry.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Each test gets this fixture's RecordingWindow as the photometry window, so its opened, refreshed
// and closed counts show what the code did to the window.
class PhotometryTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        SetPhotometryWindow(&window);
    }
    void TearDown() override {
        // The window is unregistered before the base teardown, so nothing is left pointing at a
        // member of a fixture that is about to be destroyed.
        SetPhotometryWindow(nullptr);
        ProgramFixture::TearDown();
    }

    // Overwrites the whole main image, which replaces the start pattern where every pixel of row y
    // is y * 225.
    static void FillImage(std::uint16_t value) { std::fill(images.mainImage.begin(), images.mainImage.end(), value); }
    // There is no bounds check: callers must keep x and y inside the image.
    static void SetPixel(int x, int y, std::uint16_t value) { images.mainImage[y * IMAGE_STRIDE + x] = value; }
    // The contents are rebuilt from the current state on each call, so a value can change without
    // any refresh; setting backgroundLevel changes the shown text this way.
    static std::string Shown(int id) { return CurrentPhotometryContents().Text(id); }

    // Object at (100, 100), comparison at (200, 100): one bright pixel each
    // in an otherwise black image, so the sums are the pixel values.
    void MeasureObjectAndComparison(std::uint16_t object, std::uint16_t comparison) {
        FillImage(0);
        SetPixel(100, 100, object);
        SetPixel(200, 100, comparison);
        // The pick is set before each click because a click records whatever the current pick is,
        // and the pick survives from earlier runs.
        PhotometryPickButton(ID_PH_OBJECT);
        RecordPhotometryPoint(100, 100);
        PhotometryPickButton(ID_PH_COMPARISON);
        RecordPhotometryPoint(200, 100);
    }

    // Counts calls only; it draws nothing.
    RecordingWindow window;
};

TEST_F(PhotometryTest, StartClearsTheMeasurementsAndOpensTheWindow) {
    photometry.photometryPick = 'c';
    photometry.objectSum = 5;
    photometry.comparisonX = 7;
    photometry.backgroundSum = 9;
    photometry.cursorValue = 11;
    photometry.backgroundPicked = 1;
    // The fields set above are nonzero so that each reset can be seen; the pick is set to 'c' to
    // show that start leaves it alone.
    CmdPhotometry();

    EXPECT_EQ(pointer.photometryMode, 1);
    // A radius of 4 gives a 2 * 4 + 1 = 9 pixel square, which is why the 9 mask button is the
    // checked one.
    EXPECT_EQ(pointer.starBoxRadius, 4);
    EXPECT_EQ(photometry.photometryPick, 'c');  // kept from the last time
    EXPECT_EQ(photometry.objectSum, 0);
    EXPECT_EQ(photometry.comparisonX, 0);
    EXPECT_EQ(photometry.backgroundSum, 0);
    EXPECT_EQ(photometry.cursorValue, 0);
    EXPECT_EQ(photometry.backgroundPicked, 0);
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(ui.cursor, CursorShape::Cross);
    // A successful start shows no message box.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(CurrentPhotometryContents().checkedMaskButton, ID_PH_MASK_9);
    // The checked pick button follows photometryPick, which is still 'c'.
    EXPECT_EQ(CurrentPhotometryContents().checkedPickButton, ID_PH_COMPARISON);
}

TEST_F(PhotometryTest, PickIsObjectAtProgramStart) {
    // 'o' is the state the fixture starts the program in.
    EXPECT_EQ(photometry.photometryPick, 'o');
    CmdPhotometry();
    EXPECT_EQ(CurrentPhotometryContents().checkedPickButton, ID_PH_OBJECT);
}

// name becomes the test-name suffix, arrange sets the state that must cause the refusal, and text
// is the only message box expected.
struct Refusal {
    const char* name;
    void (*arrange)();
    const char* text;
};

class PhotometryRefusalTest : public PhotometryTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PhotometryRefusalTest, ShowsItsMessageAndChangesNothing) {
    GetParam().arrange();
    // The mode is read after arrange, because the AlreadyOn case sets it to 1 and a refusal must
    // leave it at 1.
    const std::int32_t modeBefore = pointer.photometryMode;
    // A nonzero sum shows whether the refused start cleared the measurements anyway.
    photometry.objectSum = 1234;
    CmdPhotometry();

    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{GetParam().text});
    EXPECT_EQ(pointer.photometryMode, modeBefore);
    // 8 is the radius the fixture starts with, so a refusal never reaches the step that sets 4.
    EXPECT_EQ(pointer.starBoxRadius, 8);
    EXPECT_EQ(photometry.objectSum, 1234);
    EXPECT_EQ(window.opened, 0);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
}

// The tests compare these texts exactly, so their spelling and punctuation must stay as the
// command produces them.
constexpr const char* MODES_CLASH = "Sorry, you cannot run Photometry, Row Plot and Merging at the same time";
constexpr const char* WRONG_GEOMETRY =
    "Sorry, Photometry only available in standard Geometry. Ensure Image is not stretched to fit window or in Vyra "
    "geometry.";
constexpr const char* ALREADY_ON =
    "Sorry, you are already in Photometry mode. Click left Mouse button when on object you wish to measure";

// The name lambda gives each case a readable suffix such as
// Cases/PhotometryRefusalTest.FitToWindow/0 instead of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhotometryRefusalTest,
    ::testing::Values(Refusal{"MergeMode", [] { pointer.mergeMode = 1; }, MODES_CLASH},
                      Refusal{"RowPlotMode", [] { pointer.rowPlotMode = 1; }, MODES_CLASH},
                      // The mode clash is reported before the geometry.
                      Refusal{"MergeInVyra7", [] { pointer.mergeMode = display.vyra7Geometry = 1; }, MODES_CLASH},
                      Refusal{"Vyra7Geometry", [] { display.vyra7Geometry = 1; }, WRONG_GEOMETRY},
                      Refusal{"FitToWindow", [] { display.fitToWindow = 1; }, WRONG_GEOMETRY},
                      Refusal{"AlreadyOn", [] { pointer.photometryMode = 1; }, ALREADY_ON}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(PhotometryTest, SinglePixelMaskShowsThePixelValues) {
    CmdPhotometry();
    // The single-pixel button sets radius 0, so each sum is one pixel.
    PhotometryMaskButton(ID_PH_MASK_SINGLE);
    EXPECT_EQ(pointer.starBoxRadius, 0);
    // Start pattern: every pixel of row y is y * 225. r = 0 records even
    // next to the edge.
    RecordPhotometryPoint(5, 40);
    // The first click recorded the object, because the pick is 'o' at program start.
    PhotometryPickButton(ID_PH_COMPARISON);
    RecordPhotometryPoint(300, 7);
    PhotometryPickButton(ID_PH_BACKGROUND);
    RecordPhotometryPoint(20, 3);

    // Edits 104 to 109 show the x and y of the object, comparison and background points, in that
    // order.
    EXPECT_EQ(Shown(104), "5");
    EXPECT_EQ(Shown(105), "40");
    EXPECT_EQ(Shown(106), "300");
    EXPECT_EQ(Shown(107), "7");
    EXPECT_EQ(Shown(108), "20");
    EXPECT_EQ(Shown(109), "3");
    // Sums are right-aligned in seven characters: 40 * 225 = 9000, 7 * 225 = 1575 and 3 * 225 =
    // 675.
    EXPECT_EQ(Shown(110), "   9000");
    EXPECT_EQ(Shown(111), "   1575");
    EXPECT_EQ(Shown(112), "    675");
    EXPECT_EQ(window.refreshed, 6);  // three picks, three clicks
}

// With radius r the mask is the (2r + 1)-pixel square centred on the point: r = 4 covers columns
// and rows 96 to 104, which is 81 ones. r = 5 widens the square to 95 through 105 and takes in
// both bright pixels.
TEST_F(PhotometryTest, MaskSumCoversTheSquareAroundThePoint) {
    FillImage(0);
    for (int y = 96; y <= 104; ++y)
        for (int x = 96; x <= 104; ++x) SetPixel(x, y, 1);
    SetPixel(95, 100, 1000);  // just outside a 9 x 9 mask round (100, 100)
    SetPixel(100, 105, 1000);
    EXPECT_EQ(MaskSum(images.mainImage.data(), 100, 100, 4), 81);
    EXPECT_EQ(MaskSum(images.mainImage.data(), 100, 100, 0), 1);
    EXPECT_EQ(MaskSum(images.mainImage.data(), 100, 100, 5), 81 + 2000);
}

TEST_F(PhotometryTest, MaskPixelsOutsideTheFrameAreLeftOut) {
    FillImage(1);
    // A 17 × 17 mask at (0, 0) keeps only columns 0 to 8 and rows 0 to 8, which is 81 pixels. At
    // (511, 289) it keeps columns 503 to 511 and rows 281 to 289, also 81. A point far outside
    // keeps none.
    EXPECT_EQ(MaskSum(images.mainImage.data(), 0, 0, 8), 81);
    EXPECT_EQ(MaskSum(images.mainImage.data(), 511, 289, 8), 81);
    EXPECT_EQ(MaskSum(images.mainImage.data(), -100, 1000, 8), 0);
}

// Every pixel of the full 17 × 17 mask lies inside the image, so the sum is 289 * 65535 =
// 18,939,615. That needs more than 16 bits but fits an int32. The shown value is that sum divided
// by 289.
TEST_F(PhotometryTest, SaturatedPixelsOverTheLargestMaskDoNotOverflow) {
    FillImage(65535);
    CmdPhotometry();
    PhotometryMaskButton(ID_PH_MASK_17);
    RecordPhotometryPoint(8, 281);  // the corner of the valid area
    EXPECT_EQ(photometry.objectSum, 289 * 65535);
    EXPECT_EQ(Shown(110), "  65535");
}

TEST_F(PhotometryTest, MagnitudeOfObjectAndComparison) {
    CmdPhotometry();
    MeasureObjectAndComparison(10000, 2500);
    // Shown sums are divided by the 81 mask pixels with integer division: 10000 / 81 = 123.4
    // becomes 123 and 2500 / 81 = 30.9 becomes 30.
    EXPECT_EQ(Shown(110), "    123");  // 10000 / 81
    EXPECT_EQ(Shown(111), "     30");
    // -2.5 log10(10000 / 2500) = -1.505, printed to two decimals.
    EXPECT_EQ(Shown(113), "-1.51");

    // Background not yet pressed: edit 112 shows the image's background level.
    images.backgroundLevel = 7;
    // 7 * 256 = 1792.
    EXPECT_EQ(Shown(112), "   1792");

    SetPixel(300, 200, 1000);
    PhotometryPickButton(ID_PH_BACKGROUND);
    RecordPhotometryPoint(300, 200);
    EXPECT_EQ(Shown(112), "     12");  // 1000 / 81
    EXPECT_EQ(Shown(113), "-1.95");     // -2.5 log10(9000 / 1500)
}

// Sums as recorded, before any background subtraction, and the text expected for edit 113.
struct MagnitudeCase {
    std::int32_t object, comparison, background;
    const char* shown;
};

// This test needs no fixture because the magnitude text is computed only from its three arguments.
class MagnitudeDifferenceTest : public ::testing::TestWithParam<MagnitudeCase> {};

TEST_P(MagnitudeDifferenceTest, ShownWithTwoDecimalsOrEmpty) {
    const MagnitudeCase& c = GetParam();
    EXPECT_EQ(MagnitudeDifferenceText(c.object, c.comparison, c.background), c.shown)
        << c.object << " " << c.comparison << " " << c.background;
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnitudeDifferenceTest,
                         ::testing::Values(MagnitudeCase{10000, 2500, 0, "-1.51"},
                                           MagnitudeCase{10000, 2500, 1000, "-1.95"},
                                           MagnitudeCase{2500, 10000, 0, "1.51"},
                                           MagnitudeCase{4000, 4000, 0, "-0.00"},
                                           MagnitudeCase{289 * 65535, 1, 0, "-18.19"},
                                           MagnitudeCase{0, 2500, 0, ""},            // no object
                                           MagnitudeCase{10000, 0, 0, ""},           // no comparison
                                           MagnitudeCase{10000, 2500, 2500, ""},     // background = comparison
                                           MagnitudeCase{10000, 2500, 10000, ""},    // background = object
                                           MagnitudeCase{10000, 2500, 20000, ""}));  // background above both

TEST_F(PhotometryTest, ChangingTheMaskClearsTheMeasurements) {
    CmdPhotometry();
    MeasureObjectAndComparison(10000, 2500);
    PhotometryPickButton(ID_PH_BACKGROUND);
    RecordPhotometryPoint(300, 200);
    ShowPointerValue(100, 100);
    // The background point (300, 200) is black in this test, so it subtracts nothing and the
    // magnitude stays -1.51.
    ASSERT_EQ(Shown(113), "-1.51");

    PhotometryMaskButton(ID_PH_MASK_5);
    EXPECT_EQ(pointer.starBoxRadius, 2);
    // A different mask makes the recorded sums meaningless, so every point and sum goes back to
    // zero and the magnitude text becomes empty.
    for (int id = 104; id <= 109; ++id) EXPECT_EQ(Shown(id), "0") << id;
    EXPECT_EQ(Shown(110), "      0");
    EXPECT_EQ(Shown(111), "      0");
    EXPECT_EQ(Shown(112), "      0");
    EXPECT_EQ(Shown(113), "");
    // The pointer value and the background choice stay.
    EXPECT_EQ(Shown(1018), "100");
    EXPECT_EQ(Shown(1020), "  10000");
    EXPECT_EQ(photometry.backgroundPicked, 1);
    EXPECT_EQ(CurrentPhotometryContents().checkedMaskButton, ID_PH_MASK_5);
}

// Raw ids are used here; the named tests show 114 is ID_PH_MASK_5, 116 is ID_PH_MASK_9, 117 is
// ID_PH_MASK_SINGLE and 118 is ID_PH_MASK_13. Each button's side is 2r + 1.
TEST_F(PhotometryTest, EachMaskButtonSetsItsRadius) {
    const struct {
        int id;
        std::int32_t r;
    } cases[] = {{117, 0}, {114, 2}, {115, 3}, {116, 4}, {118, 6}, {119, 8}};
    for (const auto& c : cases) {
        PhotometryMaskButton(c.id);
        EXPECT_EQ(pointer.starBoxRadius, c.r) << c.id;
        EXPECT_EQ(CurrentPhotometryContents().checkedMaskButton, c.id) << c.id;
    }
    PhotometryMaskButton(120);  // not a mask button
    // An unknown id leaves the radius at 8, the value set by the last case.
    EXPECT_EQ(pointer.starBoxRadius, 8);
}

TEST_F(PhotometryTest, RadiusNotInTheTableChecksSinglePixel) {
    // Only radii 0, 2, 3, 4, 6 and 8 have a button, and any other value shows as single pixel.
    for (std::int32_t r : {1, 5, 7, 9, -1}) {
        pointer.starBoxRadius = r;
        EXPECT_EQ(CurrentPhotometryContents().checkedMaskButton, ID_PH_MASK_SINGLE) << r;
    }
}

TEST_F(PhotometryTest, PickButtonsChooseWhatTheNextClickRecords) {
    CmdPhotometry();
    PhotometryPickButton(ID_PH_BACKGROUND);
    EXPECT_EQ(photometry.photometryPick, 'b');
    // backgroundPicked is set by pressing the button, before any background point is clicked.
    EXPECT_EQ(photometry.backgroundPicked, 1);
    RecordPhotometryPoint(50, 60);
    EXPECT_EQ(photometry.backgroundX, 50);
    // A click records only the point for the current pick.
    EXPECT_EQ(photometry.objectX, 0);

    PhotometryPickButton(ID_PH_OBJECT);
    EXPECT_EQ(photometry.backgroundPicked, 1);  // stays until photometry starts again
    EXPECT_EQ(CurrentPhotometryContents().checkedPickButton, ID_PH_OBJECT);

    photometry.photometryPick = 'x';  // any other value records the background
    EXPECT_EQ(CurrentPhotometryContents().checkedPickButton, ID_PH_BACKGROUND);
    RecordPhotometryPoint(70, 80);
    EXPECT_EQ(photometry.backgroundX, 70);
    EXPECT_EQ(photometry.backgroundY, 80);
}

// The pointer value is taken only for x from 2 to 510 and y from 2 to 288, and outside that it
// changes nothing and does not refresh the window.
TEST_F(PhotometryTest, PointerValueOnlyInsideTheImage) {
    CmdPhotometry();
    const struct {
        int x, y;
        bool shown;
    } cases[] = {{2, 2, true},     {510, 288, true}, {1, 100, false}, {511, 100, false},
                 {100, 1, false},  {100, 289, false}, {-5, 100, false}};
    for (const auto& c : cases) {
        // The cursor fields are zeroed before each case, so a point that is ignored can be
        // recognised by x and y still being 0.
        ResetPhotometryState();
        window.refreshed = 0;
        ShowPointerValue(c.x, c.y);
        if (c.shown) {
            EXPECT_EQ(photometry.cursorX, c.x);
            EXPECT_EQ(photometry.cursorY, c.y);
            // In the start pattern the value depends only on the row.
            EXPECT_EQ(photometry.cursorValue, c.y * 225) << c.x << "," << c.y;
            EXPECT_EQ(window.refreshed, 1);
        } else {
            EXPECT_EQ(photometry.cursorX, 0) << c.x << "," << c.y;
            EXPECT_EQ(photometry.cursorY, 0);
            EXPECT_EQ(window.refreshed, 0);
        }
    }
    ShowPointerValue(300, 288);
    EXPECT_EQ(Shown(1018), "300");
    EXPECT_EQ(Shown(1019), "288");
    // 288 * 225 = 64800, right-aligned in seven characters like the sums.
    EXPECT_EQ(Shown(1020), "  64800");
}

TEST_F(PhotometryTest, FinishedEndsPhotometryAndKeepsPickAndMask) {
    CmdPhotometry();
    PhotometryPickButton(ID_PH_COMPARISON);
    PhotometryMaskButton(ID_PH_MASK_13);
    const int repaintsBefore = ui.repaints;
    PhotometryFinished();

    EXPECT_EQ(pointer.photometryMode, 0);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
    EXPECT_EQ(window.closed, 1);
    // Ending photometry repaints the main view exactly once.
    EXPECT_EQ(ui.repaints, repaintsBefore + 1);
    EXPECT_EQ(photometry.photometryPick, 'c');
    // ID_PH_MASK_13 set radius 6, and finishing keeps it.
    EXPECT_EQ(pointer.starBoxRadius, 6);

    CmdPhotometry();  // may start again; r goes back to 4
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(pointer.starBoxRadius, 4);
    EXPECT_EQ(window.opened, 2);
}

TEST_F(PhotometryTest, HelpShowsItsTextUnderItsCaption) {
    PhotometryHelp();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "HALVEX - Control Photometry");
    // Help does not need photometry to be running.
    EXPECT_EQ(ui.boxes[0].text, "Select the value you wish to record when you next press the left mouse button");
}

TEST_F(PhotometryTest, RunsWithoutAWindow) {
    // This undoes the registration made by SetUp, so every window call below must be skipped, and
    // the fixture's counters stay at zero.
    SetPhotometryWindow(nullptr);
    CmdPhotometry();
    RecordPhotometryPoint(100, 100);
    ShowPointerValue(100, 100);
    PhotometryMaskButton(ID_PH_MASK_7);
    PhotometryFinished();
    EXPECT_EQ(pointer.photometryMode, 0);
    EXPECT_EQ(window.opened + window.refreshed + window.closed, 0);
}

}  // namespace
}  // namespace orvex::testing

// "Slew and sum": the frames of a series merged on the guide star or on the
// profiles of a band, with the sequencer's handling of a frame that does
// not match: told on the status bar, never in a box that would hold the
// series until someone answered it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "files/StatusText.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FrameFixture.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/FrameProcessingState.h"
#include "sequencer/SequencerState.h"

namespace orvex {
namespace {

using testing::Frame;

class SeriesMergeTest : public testing::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // A series of three set up for merging, as the sequencer starts it.
        cameraDialog.numberOfExposures = 3;
        sequencer.seriesLength = 3;
        sequencer.autoMerge = 1;
        ResetSeriesMergeState();
        stars.starX = 250;  // the picked star
        stars.starY = 150;
        SetStatusTextHook([this](const std::string& text) { statusLines.push_back(text); });
    }

    void TearDown() override {
        SetStatusTextHook({});
        FrameFixture::TearDown();
    }

    std::vector<std::string> statusLines;

    // Reads `frame` as the new exposure and processes it as the sequencer does.
    void Expose(const Frame& frame) {
        Load(frame, images.mainImage.data());
        ProcessNewFrame(sequencer, images.mainImage);
    }

    static const std::uint16_t* Main() { return images.mainImage.data(); }
    static const std::uint16_t* Accumulator() { return images.secondImage.data(); }
};

// Backgrounds that tell every row and column apart but stay inside one
// histogram bin of the star locator, below its background.
Frame FirstBackground() {
    return testing::FrameFixture::Painted([](int x, int y) { return static_cast<std::uint16_t>(1000 + (3 * y + x) % 10); });
}
Frame SecondBackground() {
    return testing::FrameFixture::Painted(
        [](int x, int y) { return static_cast<std::uint16_t>(2000 + (5 * y + 7 * x) % 10); });
}

TEST_F(SeriesMergeTest, TheFirstFrameIsTakenAndItsStarLocated) {
    Frame first = FirstBackground();
    AddStar(first, 252, 148, 10000);

    Expose(first);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Copy(Main()), first);
    EXPECT_EQ(Copy(Accumulator()), first);
    EXPECT_EQ(mergeState.starRefX, 252);
    EXPECT_EQ(mergeState.starRefY, 148);
    EXPECT_EQ(mergeState.starRefPeak, 10000);
}

TEST_F(SeriesMergeTest, TheSumFollowsTheStarThatMoved3ColumnsRightAnd2RowsUp) {
    Frame first = FirstBackground();
    AddStar(first, 250, 150, 10000);
    Frame second = SecondBackground();
    AddStar(second, 253, 148, 20000);  // dx 3, dy -2, and twice as bright: still the star

    Expose(first);
    Expose(second);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(cameraDialog.numberOfExposures, 3);
    EXPECT_EQ(mergeState.starRefX, 253);
    EXPECT_EQ(mergeState.starRefY, 148);
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x) {
            const int sourceY = y + 2;
            const int sourceX = x - 3;
            // Columns 0..3 and rows 288, 289 have no source: the new frame's values.
            const bool merged = sourceY >= 1 && sourceY <= 289 && sourceX >= 1 && sourceX <= 509;
            const std::uint32_t expected =
                second[y * IMAGE_STRIDE + x] + (merged ? first[sourceY * IMAGE_STRIDE + sourceX] : 0u);
            ASSERT_EQ(At(Main(), x, y), std::min<std::uint32_t>(expected, 65535)) << x << "," << y;
        }
    EXPECT_EQ(At(Main(), 253, 148), 30000);  // the star on the star
    EXPECT_EQ(Copy(Accumulator()), Copy(Main()));
}

TEST_F(SeriesMergeTest, SumsSaturateAt65535) {
    Frame first = Filled(1000);
    AddStar(first, 250, 150, 40000);
    Frame second = Filled(1000);
    AddStar(second, 250, 150, 40000);
    Expose(first);
    Expose(second);
    EXPECT_EQ(At(Main(), 250, 150), 65535);
    EXPECT_EQ(At(Main(), 251, 150), 40000);
    EXPECT_EQ(At(Main(), 10, 10), 2000);
}

TEST_F(SeriesMergeTest, AStarThatFadesToAQuarterIsRejectedAndEndsTheSeries) {
    Frame first = Filled(1000);
    AddStar(first, 250, 150, 8000);
    Frame faded = Filled(1000);
    AddStar(faded, 250, 150, 2000);
    Expose(first);

    Expose(faded);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(statusLines, std::vector<std::string>{"Sorry. Guide star lost. Star may have moved more than 10 "
                                                    "pixels, or has different intensity to previous reading (+/-5%)"});
    EXPECT_EQ(cameraDialog.numberOfExposures, 1);
    EXPECT_EQ(Copy(Main()), first);  // the merge so far is shown
}

// A first frame without the star where the merge looks stays as it was read
// and the series goes on; the next frame is taken as the first again.
TEST_F(SeriesMergeTest, AFirstFrameWithoutItsStarIsKeptAsReadAndTheSeriesGoesOnUnmerged) {
    struct Case {
        std::int32_t starX, starY;
        bool starThere;
        std::string status;
    };
    const std::string pick = " - the frames are saved unmerged: pick a star with Ctrl+P to merge a series";
    const Case cases[] = {{0, 0, true, "Find centre failed - outside image area" + pick},  // none picked
                          {250, 150, false, "Sorry, Nothing found to centre on" + pick}};
    for (const Case& c : cases) {
        ResetSeriesMergeState();
        statusLines.clear();
        cameraDialog.numberOfExposures = 3;
        stars.starX = c.starX;
        stars.starY = c.starY;
        Frame first = FirstBackground();
        if (c.starThere) AddStar(first, 250, 150, 10000);

        Expose(first);

        EXPECT_TRUE(ui.boxes.empty()) << c.status;
        EXPECT_EQ(statusLines, std::vector<std::string>{c.status});
        EXPECT_EQ(Copy(Main()), first);
        EXPECT_EQ(cameraDialog.numberOfExposures, 3);
        EXPECT_EQ(mergeState.starRefX, 0);  // the next frame is a first one
    }
}

TEST_F(SeriesMergeTest, PeakLimitsAreThreeTimesAndThreeTenthsOfTheFirstFramesPeak) {
    struct Case {
        std::uint16_t peak;
        MergeResult result;
    };
    const Case cases[] = {{30000, MergeResult::Merged}, {30001, MergeResult::Rejected},
                          {3000, MergeResult::Merged},  {2999, MergeResult::Rejected}};
    for (const Case& c : cases) {
        ResetSeriesMergeState();
        Frame first = Filled(500);
        AddStar(first, 250, 150, 10000);
        Load(first, images.mainImage.data());
        ASSERT_EQ(MergeByStar(sequencer, images.mainImage, images.secondImage), MergeResult::Merged);
        Frame next = Filled(500);
        AddStar(next, 250, 150, c.peak);
        Load(next, images.mainImage.data());
        EXPECT_EQ(MergeByStar(sequencer, images.mainImage, images.secondImage), c.result) << c.peak;
    }
}

TEST_F(SeriesMergeTest, AveragingThreeFramesOf3000Gives3000WhereTheyOverlap) {
    cameraDialog.averageExposures = 1;
    Frame frame = Filled(3000);
    AddStar(frame, 250, 150, 30000);
    const auto away = [](int x, int y) { return x < 247 || x > 253 || y < 147 || y > 153; };

    Expose(frame);
    EXPECT_EQ(At(Accumulator(), 100, 100), 1000);  // each frame counts a third
    Expose(frame);
    EXPECT_EQ(At(Main(), 100, 100), 2000);
    EXPECT_EQ(At(Main(), 0, 100), 3000);  // no overlap: the new frame as it came
    Expose(frame);

    EXPECT_TRUE(ui.boxes.empty());
    for (int y = 1; y < IMAGE_ROWS; ++y)
        for (int x = 1; x < IMAGE_COLUMNS; ++x)
            if (away(x, y)) {
                ASSERT_EQ(At(Main(), x, y), 3000) << x << "," << y;
            }
    EXPECT_EQ(At(Main(), 250, 150), 30000);
}

TEST_F(SeriesMergeTest, NoMergeInContinuousModeAfterSelfGuidingOrForASingleExposure) {
    Frame frame = Filled(1000);
    AddStar(frame, 250, 150, 8000);
    struct Case {
        const char* name;
        std::int32_t autoMerge, continuousMode, selfGuided;
    };
    const Case cases[] = {{"single", 0, 0, 0}, {"continuous", 1, 1, 0}, {"self-guided", 1, 0, 1}};
    for (const Case& c : cases) {
        ResetSeriesMergeState();
        sequencer.autoMerge = c.autoMerge;
        cameraDialog.continuousMode = c.continuousMode;
        sequencer.selfGuidedThisRun = c.selfGuided;
        Expose(frame);
        Expose(frame);
        EXPECT_EQ(At(Main(), 100, 100), 1000) << c.name;
        EXPECT_EQ(mergeState.starRefX, 0) << c.name;
    }
}

TEST_F(SeriesMergeTest, TheCommandsResetKeepsTheReferencePeak) {
    Frame frame = Filled(1000);
    AddStar(frame, 250, 150, 8000);
    Expose(frame);
    mergeState.referenceMean = 5;
    mergeState.shiftX = 2;

    ResetSeriesMergeState();
    EXPECT_EQ(mergeState.starRefX, 0);
    EXPECT_EQ(mergeState.starRefY, 0);
    EXPECT_EQ(mergeState.referenceMean, 0);
    EXPECT_EQ(mergeState.shiftX, 0);
    EXPECT_EQ(mergeState.starRefPeak, 8000);

    ResetStateStructs();  // start-up clears it all
    EXPECT_EQ(mergeState.starRefPeak, 0);
}

// ---- Merging by profiles ---------------------------------------------------

class ProfileMergeTest : public SeriesMergeTest {
protected:
    void SetUp() override {
        SeriesMergeTest::SetUp();
        cameraDialog.alternativeSlewMethod = 1;
    }

    // Background 1000 (high byte 3: the band needs a pixel of 1200) with
    // stars in the band rows 100..199, columns 200..299, all moved by
    // (dx, dy).
    static Frame Starfield(int dx, int dy) {
        Frame frame = Filled(1000);
        const int positions[][2] = {{220, 120}, {250, 160}, {281, 139}, {236, 185}, {265, 112}};
        std::uint16_t peak = 12000;
        for (const auto& p : positions) {
            AddStar(frame, p[0] + dx, p[1] + dy, peak);
            peak = static_cast<std::uint16_t>(peak + 4000);
        }
        return frame;
    }
};

TEST_F(ProfileMergeTest, AStructurelessBandGives2AndEndsTheSeries) {
    Expose(Filled(1000));

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(statusLines, std::vector<std::string>{"Sorry. Cannot find suitable guide star Star must be at "
                                                    "least +/-5% of next brightest."});
    EXPECT_EQ(cameraDialog.numberOfExposures, 1);
    EXPECT_EQ(images.backgroundLevel, 3);
}

TEST_F(ProfileMergeTest, TheBandIsTheFirstOfRows100110Or120ThatHoldsABrightEnoughPixel) {
    struct Case {
        int starRow;  // one pixel of 1200 (400 x the mode 3)
        MergeResult result;
        std::int32_t bandTop;
    };
    const Case cases[] = {{199, MergeResult::Merged, 0},
                          {209, MergeResult::Merged, 10},
                          {219, MergeResult::Merged, 20},
                          {229, MergeResult::NoStructure, 0},  // found only at offset 30: not enough
                          {230, MergeResult::NoStructure, 0}};
    for (const Case& c : cases) {
        ResetSeriesMergeState();
        Frame frame = Filled(1000);
        frame[c.starRow * IMAGE_STRIDE + 250] = 1200;
        Load(frame, images.mainImage.data());
        EXPECT_EQ(MergeByProfiles(sequencer, images.mainImage, images.secondImage), c.result) << c.starRow;
        if (c.result == MergeResult::Merged) {
            EXPECT_EQ(mergeState.bandTop, c.bandTop) << c.starRow;
        }
        // The first frame's mean is taken either way: trunc(10000 x 1000 x 0.0001).
        EXPECT_EQ(mergeState.referenceMean, 1000);
    }
    // A pixel just short of 400 x mode does not count.
    ResetSeriesMergeState();
    Frame frame = Filled(1000);
    frame[150 * IMAGE_STRIDE + 250] = 1199;
    Load(frame, images.mainImage.data());
    EXPECT_EQ(MergeByProfiles(sequencer, images.mainImage, images.secondImage), MergeResult::NoStructure);
}

TEST_F(ProfileMergeTest, AMovedFrameIsAddedInTheFirstFramesGeometry) {
    const Frame first = Starfield(0, 0);
    Expose(first);
    EXPECT_EQ(Copy(Main()), first);

    Expose(Starfield(2, -3));  // everything 2 columns right and 3 rows up

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(mergeState.shiftX, 2);
    EXPECT_EQ(mergeState.shiftY, -3);
    EXPECT_EQ(At(Main(), 220, 120), 24000);  // both stars on the first frame's place
    EXPECT_EQ(At(Main(), 221, 120), 12000);
    EXPECT_EQ(At(Main(), 100, 50), 2000);
    // Rows whose source lies above row 1 of the new frame keep the first frame's values.
    EXPECT_EQ(At(Main(), 100, 4), 2000);
    EXPECT_EQ(At(Main(), 100, 3), 1000);
    // Columns whose source lies past column 509 likewise.
    EXPECT_EQ(At(Main(), 507, 100), 2000);
    EXPECT_EQ(At(Main(), 508, 100), 1000);
    EXPECT_EQ(Copy(Accumulator()), Copy(Main()));

    // A third frame, moved on by (-1, 1): the shift of the series adds up.
    Expose(Starfield(1, -2));
    EXPECT_EQ(mergeState.shiftX, 1);
    EXPECT_EQ(mergeState.shiftY, -2);
    EXPECT_EQ(At(Main(), 220, 120), 36000);
    EXPECT_EQ(At(Main(), 100, 50), 3000);
}

TEST_F(ProfileMergeTest, ALaterFrameWithTooLittleStructureInTheBandIsRejected) {
    // Bright enough to set the band (1200), too faint for the profiles
    // (threshold 3 x 256 + 1024): both frames' profiles are all 0.
    Frame faint = Filled(1000);
    faint[150 * IMAGE_STRIDE + 250] = 1500;
    Expose(faint);
    EXPECT_TRUE(ui.boxes.empty());
    const Frame firstMerge = Copy(Main());

    Expose(faint);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(statusLines, std::vector<std::string>{"Sorry. Guide star lost. Star may have moved more than 10 "
                                                    "pixels, or has different intensity to previous reading (+/-5%)"});
    EXPECT_EQ(cameraDialog.numberOfExposures, 1);
    EXPECT_EQ(Copy(Main()), firstMerge);
}

}  // namespace
}  // namespace orvex

// The Contrast menu commands on mainImage: the values the curves give, the
// label strip, the history lines, the guarded cases, undo and progress.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "imaging/ProcessingHistory.h"
#include "imaging/ImageCommands.h"
#include "imaging/ImageStore.h"
#include "base/ProgressWindow.h"
#include "processing/StretchCommands.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

// Index of the first word after the label strip's rows. Test pixels are placed at or past it so
// that a labelled image's strip never holds the pixel under test.
constexpr int FIRST_TREATED_WORD = LABEL_ROWS * IMAGE_STRIDE;

// Pairs each stretch with a name that is streamed into failure messages, so a failing loop
// iteration names its curve.
struct NamedStretch {
    const char* name;
    std::function<void()> run;
};

// Every curve, each with parameters that change the image.
const std::vector<NamedStretch>& AllStretches() {
    // Built once, on the first call. The parameterised commands are wrapped in lambdas so that
    // every entry can be run with no arguments.
    static const std::vector<NamedStretch> stretches = {
        {"invert", CmdInvert},
        {"log", CmdLogStretch},
        {"antilog", CmdAntilogStretch},
        {"sine", CmdSineStretch},
        {"power 0.5", [] { RunPowerStretch(0.5); }},
        {"power 2.0", [] { RunPowerStretch(2.0); }},
        {"non-linear 1", [] { RunNonLinearStretch(1); }},
        {"non-linear 50", [] { RunNonLinearStretch(50); }},
        {"normal 10..200", [] { RunNormalStretch(10, 200); }},
        {"normal 0..300", [] { RunNormalStretch(0, 300); }},
        {"remove background 10", [] {
             // The command reads its level from images.backgroundLevel, so the level must be set
             // before each run. 10 stays clear of the guarded levels 0 and 2 tested below.
             images.backgroundLevel = 10;
             CmdRemoveBackground();
         }},
    };
    return stretches;
}

// The helpers are static because they work only on the global images and processingHistory that
// the fixture provides.
class StretchCommandsTest : public testing::ProgramFixture {
protected:
    // Every 16-bit value appears in the treated rows; word 4 + word 5 is 9,
    // so the image is not labelled.
    static void FillAllValues() {
        // The cast keeps the low 16 bits of i, so the pattern wraps every 65536 words.
        for (int i = 0; i < IMAGE_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(i);
    }

    // Puts `value` into a treated pixel, runs `stretch`, returns the pixel.
    static std::uint16_t Stretched(const std::function<void()>& stretch, std::uint16_t value) {
        // Refilling first means each probe starts from the same unlabelled image, whatever an
        // earlier stretch left.
        FillAllValues();
        // Word 7 of the first treated row, which is past the strip whether or not the image is
        // labelled.
        images.mainImage[FIRST_TREATED_WORD + 7] = value;
        stretch();
        return images.mainImage[FIRST_TREATED_WORD + 7];
    }

    // Counts lines from the top until the first empty one, so a gap ends the count. The result is
    // never more than HISTORY_LINES.
    static int UsedHistoryLines() {
        int used = 0;
        while (used < HISTORY_LINES && processingHistory[used][0] != '\0') ++used;
        return used;
    }
};

// Checks every word, the strip rows included, because FillAllValues leaves the image unlabelled
// and the whole frame is stretched.
TEST_F(StretchCommandsTest, EveryStretchLeavesOnlyEvenValues) {
    for (const NamedStretch& stretch : AllStretches()) {
        FillAllValues();
        stretch.run();
        int odd = 0;
        for (int i = 0; i < IMAGE_WORDS; ++i) odd += images.mainImage[i] & 1;
        EXPECT_EQ(odd, 0) << stretch.name;
    }
}

// The values line up with the half-size tables checked in StretchCurvesTest. For example, antilog
// 65524 halves to entry 32762, which holds 32767, and doubled that gives 65534. Normal and
// background points are in units of 256: normal 10..200 puts black at 2560 and white at 51200, and
// background 10 (recorded as min 8) puts black at 2048. Power 2 takes 32768, a half, to a quarter,
// 16384.
TEST_F(StretchCommandsTest, CurvesGiveTheirKnownValues) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::uint16_t pixel;
        std::uint16_t expected;
    };
    auto removeBackground10 = [] {
        images.backgroundLevel = 10;
        CmdRemoveBackground();
    };
    auto normal10to200 = [] { RunNormalStretch(10, 200); };
    const Case cases[] = {
        {"antilog 65520", CmdAntilogStretch, 65520, 65500},
        {"antilog 65522", CmdAntilogStretch, 65522, 65520},
        {"antilog 65524", CmdAntilogStretch, 65524, 65534},
        {"antilog 65535", CmdAntilogStretch, 65535, 65534},
        {"antilog 0", CmdAntilogStretch, 0, 0},
        {"log 0", CmdLogStretch, 0, 0},
        {"log 65535", CmdLogStretch, 65535, 65522},
        {"sine 0", CmdSineStretch, 0, 0},
        {"sine middle", CmdSineStretch, 32768, 32766},
        {"sine 65535", CmdSineStretch, 65535, 65530},
        {"invert 0", CmdInvert, 0, 65534},
        {"invert 65535", CmdInvert, 65535, 0},
        {"background below black", removeBackground10, 2047, 0},
        {"background at black", removeBackground10, 2048, 0},
        {"background 4048", removeBackground10, 4048, 2064},
        {"background top", removeBackground10, 65535, 65534},
        {"normal 2559", normal10to200, 2559, 0},
        {"normal 2560", normal10to200, 2560, 0},
        {"normal 51199", normal10to200, 51199, 65276},
        {"normal 51200", normal10to200, 51200, 65534},
        {"normal 65535", normal10to200, 65535, 65534},
        {"darkening white 300", [] { RunNormalStretch(0, 300); }, 65535, 55702},
        {"power 2 middle", [] { RunPowerStretch(2.0); }, 32768, 16384},
        {"power 2 top", [] { RunPowerStretch(2.0); }, 65535, 65532},
        {"power 0.5 quarter", [] { RunPowerStretch(0.5); }, 16384, 32768},
        {"non-linear 25 top", [] { RunNonLinearStretch(25); }, 65535, 65534},
        {"non-linear 50 top", [] { RunNonLinearStretch(50); }, 65535, 65534},
        {"non-linear 2 middle", [] { RunNonLinearStretch(2); }, 32768, 43690},
    };
    // Stretched refills the image for each case, so the cases do not depend on one another.
    for (const Case& c : cases) EXPECT_EQ(Stretched(c.run, c.pixel), c.expected) << c.name;
}

// Non-linear power 1 and a double invert both return each value with bit 0 cleared. Inverting 0
// gives 65534, and inverting 65534 gives 0.
TEST_F(StretchCommandsTest, IdentityCurvesOnlyClearTheLowestBit) {
    for (auto identity : {std::function<void()>{[] { RunNonLinearStretch(1); }}, std::function<void()>{[] {
                              CmdInvert();
                              CmdInvert();
                          }}}) {
        FillAllValues();
        identity();
        for (int i = 0; i < IMAGE_WORDS; ++i) {
            // ASSERT stops at the first bad word, so one failure does not flood the log.
            ASSERT_EQ(images.mainImage[i], static_cast<std::uint16_t>(i & 0xfffe)) << i;
        }
    }
}

// Placing the marker in words 4 and 5 labels the image. The strip must then come through byte for
// byte, and something past it must still change.
TEST_F(StretchCommandsTest, LabelledImageKeepsItsStripThroughEveryStretch) {
    for (const NamedStretch& stretch : AllStretches()) {
        FillAllValues();
        images.mainImage[4] = LABEL_MARKER;
        images.mainImage[5] = LABEL_MARKER;
        // Because every stretch clears bit 0, an odd word survives only if the stretch never
        // touched it.
        images.mainImage[100] = 12345;  // odd: any mapping would change it
        FrameBuffer before = images.mainImage;
        stretch.run();
        // The sizes are doubled because memcmp counts bytes and each word is two bytes.
        EXPECT_EQ(std::memcmp(images.mainImage.data(), before.data(), FIRST_TREATED_WORD * 2), 0) << stretch.name;
        EXPECT_NE(std::memcmp(images.mainImage.data() + FIRST_TREATED_WORD, before.data() + FIRST_TREATED_WORD,
                              (IMAGE_WORDS - FIRST_TREATED_WORD) * 2),
                  0)
            << stretch.name;
    }
}

// The results agree with 65534 minus the value with its low bit cleared: 1000 gives 64534, and
// 65535 gives 0.
TEST_F(StretchCommandsTest, UnlabelledImageIsStretchedFromRowZero) {
    images.mainImage[0] = 1000;
    images.mainImage[FIRST_TREATED_WORD - 1] = 65535;
    CmdInvert();
    EXPECT_EQ(images.mainImage[0], 64534);
    EXPECT_EQ(images.mainImage[FIRST_TREATED_WORD - 1], 0);
}

TEST_F(StretchCommandsTest, EachStretchRecordsItsHistoryLine) {
    auto background = [] {
        images.backgroundLevel = 10;
        CmdRemoveBackground();
    };
    // Five subtractions of 0.1 in double arithmetic need not land exactly on 0.5. The history line
    // below still reads 0.5, so the gamma is printed to one decimal.
    double steppedGamma = 1.0;
    for (int step = 0; step < 5; ++step) steppedGamma = steppedGamma - 0.1;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {CmdInvert, "Invert Image to Negative"},
        {CmdLogStretch, "Log Stretch"},
        {CmdAntilogStretch, "Anti-Log Stretch"},
        {CmdSineStretch, "Sine Stretch"},
        {[] { RunPowerStretch(2.0); }, "Power Stretch : 2.0"},
        {[=] { RunPowerStretch(steppedGamma); }, "Power Stretch : 0.5"},
        {[] { RunNonLinearStretch(7); }, "Non-Linear Stretch : power 7"},
        {[] { RunNormalStretch(10, 200); }, "Normal Stretch : max 200 ,min 10"},
        {background, "Background Removed : min 8"},
    };
    for (const auto& [run, text] : cases) {
        // Clearing first puts each command's line in slot 0. The empty slot 1 then shows that
        // exactly one line was added.
        ClearHistory();
        run();
        EXPECT_STREQ(processingHistory[0].data(), text);
        EXPECT_EQ(processingHistory[1][0], '\0') << text;
    }
}

// White at or below black, gamma 1.0 and background levels 0 and 2 must leave every trace
// untouched: the image, the undo copy, the history and the UI events.
TEST_F(StretchCommandsTest, GuardedCasesDoNothingAtAll) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { RunNormalStretch(10, 10); }, "white equal to black"},
        {[] { RunNormalStretch(20, 10); }, "white below black"},
        {[] { RunPowerStretch(1.0); }, "gamma 1.0"},
        {[] {
             images.backgroundLevel = 2;
             CmdRemoveBackground();
         },
         "background 2"},
        {[] {
             images.backgroundLevel = 0;
             CmdRemoveBackground();
         },
         "background 0"},
    };
    for (const auto& [run, name] : cases) {
        FillAllValues();
        // If the command saved an undo copy, word 0 would become 0 (FillAllValues puts 0 there),
        // so the 7 reveals any save.
        images.undoImage.fill(7);
        // Cleared so that any cursor change, progress window or repaint from the guarded command
        // would show.
        ui.events.clear();
        run();
        for (int i = 0; i < IMAGE_WORDS; ++i) ASSERT_EQ(images.mainImage[i], static_cast<std::uint16_t>(i)) << name;
        EXPECT_EQ(images.undoImage[0], 7) << name;
        EXPECT_EQ(UsedHistoryLines(), 0) << name;
        EXPECT_TRUE(ui.events.empty()) << name;
    }
}

TEST_F(StretchCommandsTest, FullHistoryDropsTheLineButTheImageStillChanges) {
    // With all HISTORY_LINES slots taken, AppendHistory has no empty line to fill.
    for (int i = 0; i < HISTORY_LINES; ++i) AppendHistory("line " + std::to_string(i));
    images.mainImage[FIRST_TREATED_WORD] = 100;
    CmdInvert();
    // 65534 - 100 = 65434: the image is still inverted.
    EXPECT_EQ(images.mainImage[FIRST_TREATED_WORD], 65434);
    EXPECT_EQ(UsedHistoryLines(), HISTORY_LINES);
    // The last slot keeps the text it was given above; the invert's line is not written over it.
    EXPECT_STREQ(processingHistory[HISTORY_LINES - 1].data(), "line 14");
}

// A single undo copy holds the image as it was before the last stretch. Undo also removes that
// stretch's history line and keeps the earlier one.
TEST_F(StretchCommandsTest, UndoAfterTwoStretchesGoesBackOnlyOne) {
    FillAllValues();
    CmdInvert();
    FrameBuffer afterFirst = images.mainImage;
    CmdLogStretch();
    CmdUndo();
    EXPECT_EQ(std::memcmp(images.mainImage.data(), afterFirst.data(), IMAGE_WORDS * 2), 0);
    EXPECT_STREQ(processingHistory[0].data(), "Invert Image to Negative");
    EXPECT_EQ(processingHistory[1][0], '\0');
}

TEST_F(StretchCommandsTest, ApplicationShowsWaitCursorAndSixteenProgressSteps) {
    CmdSineStretch();
    std::vector<std::string> expected = {"cursor wait", "progress open CONTRAST STRETCH"};
    // Sixteen blocks move the bar in steps of 16 from 0, so it ends at 240, not 256.
    for (int block = 0; block < 16; ++block) expected.push_back("progress " + std::to_string(16 * block));
    expected.push_back("progress close");
    expected.push_back("repaint");
    // Checked first so that slicing the first expected.size() events cannot run past the end.
    ASSERT_GE(ui.events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(ui.events.begin(), ui.events.begin() + expected.size()), expected);
    EXPECT_EQ(ui.events.back(), "cursor arrow");
    EXPECT_EQ(progress.caption, "CONTRAST STRETCH");
    EXPECT_EQ(progress.position, 240);
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);  // redisplayed
}

TEST_F(StretchCommandsTest, AppendHistoryFillsTheFirstEmptyLineAndKeepsItsEnd) {
    AppendHistory("first");
    // 60 characters are cut to HISTORY_LINE_CHARS - 1, which leaves room for the terminating zero.
    AppendHistory(std::string(60, 'x'));
    EXPECT_STREQ(processingHistory[0].data(), "first");
    EXPECT_EQ(std::string(processingHistory[1].data()), std::string(HISTORY_LINE_CHARS - 1, 'x'));
    processingHistory[0].fill('\0');
    AppendHistory("again");
    EXPECT_STREQ(processingHistory[0].data(), "again");
}

}  // namespace
}  // namespace orvex

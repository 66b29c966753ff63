// Guider training replayed from tables of star positions: the moves each
// position leads to, the results and the report texts, and what a lost star
// leaves alone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "guiding/GuiderTraining.h"
#include "guiding/TrainedValues.h"
#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

using GuiderTrainingTest = ProgramFixture;

// One expected training move: the direction, pulse, pause and first search place and caption that
// run.next must hold, plus the star place the test feeds back once the move is made.
struct ExpectedMove {
    Compass way;
    std::int32_t pulseMs;
    std::int32_t pauseBeforeMs;
    PixelPosition firstSearch;
    std::string caption;
    PixelPosition found;  // what the locate calls then report
};

// Compares only the five move fields. The found place is not compared here because it is the input
// handed to Iterate, and callers check waitBeforeFrameMs themselves.
void ExpectMove(const TrainingMove& move, const ExpectedMove& e) {
    EXPECT_EQ(move.way, e.way);
    EXPECT_EQ(move.pulseMs, e.pulseMs);
    EXPECT_EQ(move.pauseBeforeMs, e.pauseBeforeMs);
    EXPECT_EQ(move.firstSearch, e.firstSearch);
    EXPECT_EQ(move.caption, e.caption);
}

// Replays `found` positions (Lost() ends it) through a guide camera
// training from `start`, as the training loop does.
GuideTraining ReplayGuide(PixelPosition start, std::int32_t seconds, const std::vector<TrainingFix>& found) {
    // Fixes are fed in order until Iterate returns a stage other than Moving, so any fixes after
    // Done or Lost are never used. The run comes back in whatever stage it reached.
    GuideTraining run = StartGuideTraining(start, seconds);
    for (const TrainingFix& fix : found)
        if (Iterate(run, fix) != TrainingStage::Moving) break;
    return run;
}

// Each search place can be traced from the table: the second move searches at P1 + o = (199, 101)
// + (-8, 10) = (191, 111), the third at (190, 110) + o = (182, 120), and the east move at (181,
// 119) - o = (189, 109). After the north moves, the second north search is (181, 122) + n = (187,
// 133).
TEST_F(GuiderTrainingTest, GuideCameraMovesWestEastThenNorthSouthSearchingWherePredicted) {
    // T = 2. The first short move goes (-1, +1), so o = (-8, 10); the short
    // north move goes (1, 2), so n = (6, 11).
    const std::vector<ExpectedMove> moves = {
        {Compass::West, 200, 0, {200, 100}, "slewing West", {199, 101}},
        {Compass::West, 2000, 0, {191, 111}, "slewing West again", {190, 110}},
        {Compass::West, 2000, 0, {182, 120}, "slewing West third time", {181, 119}},
        // East: the search starts a whole move back, at P3 - o.
        {Compass::East, 2000, 0, {189, 109}, "slewing East", {188, 111}},
        {Compass::West, 2000, 0, {180, 121}, "slewing West to stabilise", {180, 120}},
        {Compass::North, 400, 500, {180, 120}, "slewing North", {181, 122}},
        {Compass::North, 2000, 0, {187, 133}, "slewing North again", {186, 132}},
        {Compass::South, 2000, 0, {186, 132}, "slewing South", {182, 124}},
    };
    // The loop asserts Moving before each move, so a run that ends early stops at the move named
    // by SCOPED_TRACE.
    GuideTraining run = StartGuideTraining({200, 100}, 2);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        SCOPED_TRACE("move " + std::to_string(k));
        ASSERT_EQ(run.stage, TrainingStage::Moving);
        ExpectMove(run.next, moves[k]);
        // Every guide-camera move asks for a 200 ms wait before its frame, while main-camera moves
        // ask for none.
        EXPECT_EQ(run.next.waitBeforeFrameMs, 200);
        Iterate(run, TrainingFix::At(moves[k].found.x, moves[k].found.y));
    }
    // The eighth fix must finish the run, so the table has exactly as many rows as the guide
    // training makes moves.
    ASSERT_EQ(run.stage, TrainingStage::Done);

    // West 2.1 T: (-19, 19) over 4 s; north T: (5, 10) over 2 s.
    const GuideTrainingResult& r = run.result;
    // The whole-pixel rates truncate toward zero: (-19, 19) over 4 s gives -4.75 and 4.75, kept as
    // -4 and 4, and a length of 5.66 is kept as 5. North (5, 10) over 2 s gives (2, 5), and sqrt
    // 29 = 5.39 is kept as 5.
    EXPECT_EQ(r.rx, -4);
    EXPECT_EQ(r.ry, 4);
    EXPECT_EQ(r.raQuadrant, 2);
    EXPECT_EQ(r.raRate, 5);  // sqrt 32
    EXPECT_EQ(r.dx, 2);
    EXPECT_EQ(r.dy, 5);
    EXPECT_EQ(r.decRate, 5);  // sqrt 29
    // East (-7, 8) against r x T (-8, 8); south (4, 8) against d x T (4, 10).
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.by, 0);
    EXPECT_EQ(r.raBacklash, 1);
    EXPECT_EQ(r.ex, 0);
    EXPECT_EQ(r.ey, 2);
    EXPECT_EQ(r.decBacklash, 2);
    // The angle is that of the west motion (-19, 19), which lies at 135 degrees. The axes hold the
    // move as pixels per second over 2.1 T = 4.2 s for RA, and (5, 10) / 2 s = (2.5, 5) for Dec.
    EXPECT_FLOAT_EQ(r.raAngle, 135.0f);
    EXPECT_DOUBLE_EQ(r.raAxisX, -19 / 4.2);
    EXPECT_DOUBLE_EQ(r.raAxisY, 19 / 4.2);
    EXPECT_DOUBLE_EQ(r.decAxisX, 2.5);
    EXPECT_DOUBLE_EQ(r.decAxisY, 5.0);
    // The report has five newline-separated lines with no trailing newline: slew RA, slew Dec,
    // backlash RA, backlash Dec, then Theta in whole degrees.
    EXPECT_EQ(GuideTrainingReport(r),
              "slew RA =    -4,    4,     5\nslew Dec =     2,     5,     5\n"
              "backlash RA =     1,     0,     1\nbacklash Dec =     0,     2,     2\nTheta =   135");
}

// The second search is P1 + (1, 1) = (301, 151), not a prediction from the star's actual drift.
TEST_F(GuiderTrainingTest, AShortFirstMoveThatShowsNoWholePixelPredictsOnePixelOn) {
    // T = 2, a star drifting 2 px/s west under the pulse: the 200 ms move
    // takes it 0.4 px, so P1 = P0 and o = (1, 1); the next search lies
    // beside P1, 4 px from where the 2 s move takes the star.
    GuideTraining run = ReplayGuide({300, 150}, 2, {TrainingFix::At(300, 150)});
    EXPECT_EQ(run.next.firstSearch, (PixelPosition{301, 151}));
    // A star found 4 px west moves the next search to (296, 150) + (1, 1) = (297, 151), so the (1,
    // 1) offset is still in use on the later west moves.
    Iterate(run, TrainingFix::At(296, 150));
    EXPECT_EQ(run.next.firstSearch, (PixelPosition{297, 151}));
}

TEST_F(GuiderTrainingTest, AStarThatDoesNotMoveGivesRatesOfOneAndNoAngle) {
    // Every fix is at the start place, so every difference the training takes is zero.
    const std::vector<TrainingFix> still(GUIDE_TRAINING_MOVES, TrainingFix::At(250, 140));
    GuideTraining run = ReplayGuide({250, 140}, 2, still);
    ASSERT_EQ(run.stage, TrainingStage::Done);
    // Zero motion still gives rates of 1 rather than 0, quadrant 1 and a zero angle.
    EXPECT_EQ(run.result.raRate, 1);
    EXPECT_EQ(run.result.decRate, 1);
    EXPECT_EQ(run.result.raBacklash, 0);
    EXPECT_EQ(run.result.decBacklash, 0);
    EXPECT_EQ(run.result.raQuadrant, 1);
    EXPECT_EQ(run.result.raAngle, 0.0f);
    EXPECT_EQ(run.result.raAxisX, 0.0);
    EXPECT_EQ(run.result.raAxisY, 0.0);
    EXPECT_EQ(GuideTrainingReport(run.result),
              "slew RA =     0,    0,     1\nslew Dec =     0,     0,     1\n"
              "backlash RA =     0,     0,     0\nbacklash Dec =     0,     0,     0\nTheta =     0");
}

// Each case moves the star from P0 straight to p3 and holds it there. The angle is that of (p3 -
// P0), so (21, 0) gives 0 degrees, (0, -21) gives -90 and (-21, -21) gives -135. The diagonal rate
// is sqrt(21² + 21²) = 29.7 px over 2 s, kept as 14.
TEST_F(GuiderTrainingTest, RaAngleFollowsTheWestwardMotionRoundTheCircle) {
    struct Case {
        PixelPosition p3;  // from P0 = (200, 150), with T = 1
        float degrees;
        std::int32_t quadrant;
        std::int32_t rate;
    };
    const Case cases[] = {
        {{221, 150}, 0.0f, 1, 10},   {{200, 171}, 90.0f, 1, 10},    {{179, 150}, 180.0f, 2, 10},
        {{200, 129}, -90.0f, 2, 10}, {{179, 129}, -135.0f, 3, 14}, {{221, 129}, -45.0f, 2, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p3.x << "," << c.p3.y);
        // p[0] stays at P0 and every later place is p3, so only the first west move shows motion
        // and no backlash appears.
        std::array<PixelPosition, GUIDE_TRAINING_MOVES + 1> p;
        p.fill({200, 150});
        p[1] = p[2] = p[3] = p[4] = p[5] = p[6] = p[7] = p[8] = c.p3;
        // The results are computed straight from the place table with T = 1, without running any
        // moves.
        const GuideTrainingResult r = GuideTrainingResults(p, 1);
        EXPECT_NEAR(r.raAngle, c.degrees, 1e-4);
        EXPECT_EQ(r.raQuadrant, c.quadrant);
        EXPECT_EQ(r.raRate, c.rate);  // 21 px over 2 s on each axis that moved
    }
}

TEST_F(GuiderTrainingTest, ALostStarEndsTheTrainingAndLeavesTheLatestValues) {
    // Non-default trained values, so that any write by a lost run would show in the comparisons
    // below.
    trained.latestRaRate = 7;
    trained.latestDecRate = 6;
    trained.latestRaBacklash = 2;
    trained.latestRaAngle = 33.0f;
    trained.trainedValuesValid = 1;
    trained.useTrainedValues = 0;  // "Use Default" was chosen
    // A copy taken before the run, against which every trained field is checked afterwards.
    const TrainedValues before = trained;

    // Found after moves 0..4, lost after the first north move (move 5).
    std::vector<TrainingFix> found(5, TrainingFix::At(210, 120));
    // Five found fixes then a lost one: the star disappears on the sixth fix, so the run stops
    // with move 5.
    found.push_back(TrainingFix::Lost());
    GuideTraining run = ReplayGuide({210, 120}, 2, found);
    EXPECT_EQ(run.stage, TrainingStage::Lost);
    EXPECT_EQ(run.move, 5);
    // A Lost run ignores later fixes and never starts moving again.
    EXPECT_EQ(Iterate(run, TrainingFix::At(210, 120)), TrainingStage::Lost);  // stays lost

    // Applying a run that is not Done returns false and leaves even useTrainedValues at 0.
    EXPECT_FALSE(ApplyGuideTraining(run));
    EXPECT_EQ(trained.latestRaRate, before.latestRaRate);
    EXPECT_EQ(trained.latestDecRate, before.latestDecRate);
    EXPECT_EQ(trained.latestRaBacklash, before.latestRaBacklash);
    EXPECT_EQ(trained.latestRaAngle, before.latestRaAngle);
    EXPECT_EQ(trained.useTrainedValues, 0);
}

TEST_F(GuiderTrainingTest, ACompletedGuideTrainingBecomesTheLatestValuesInUse) {
    // With T = 1 the west moves take x from 200 to 179 (21 px), and east returns only 9 of 10 px
    // to 188. North goes from 101 to 111 (10 px), and south returns 9 px to 102.
    std::vector<TrainingFix> found = {TrainingFix::At(199, 100), TrainingFix::At(189, 100),
                                      TrainingFix::At(179, 100), TrainingFix::At(188, 100),
                                      TrainingFix::At(178, 100), TrainingFix::At(178, 101),
                                      TrainingFix::At(178, 111), TrainingFix::At(178, 102)};
    GuideTraining run = ReplayGuide({200, 100}, 1, found);
    // A Done run writes its results into trained, marks them valid and switches useTrainedValues
    // on.
    ASSERT_TRUE(ApplyGuideTraining(run));
    EXPECT_EQ(trained.latestRaRate, 10);      // 21 px over 2 s
    EXPECT_EQ(trained.latestDecRate, 10);     // 10 px in 1 s
    EXPECT_EQ(trained.latestRaBacklash, 1);   // east 9 of 10
    EXPECT_EQ(trained.latestDecBacklash, 1);  // south 9 of 10
    EXPECT_EQ(trained.latestRaAngle, 180.0f);
    EXPECT_EQ(trained.raQuadrant, 2);
    EXPECT_EQ(trained.rx, -10);
    EXPECT_EQ(trained.dy, 10);
    EXPECT_DOUBLE_EQ(trained.raAxisX, -21 / 2.1);
    EXPECT_DOUBLE_EQ(trained.decAxisY, 10.0);
    EXPECT_EQ(trained.trainedValuesValid, 1);
    EXPECT_EQ(trained.useTrainedValues, 1);
}

// Each pulse is shortened by its axis's hysteresis: Dec pulses are 1000 - 300 = 700 ms and RA
// pulses 1000 - 200 = 800 ms. Every move after the first searches where the previous fix was
// found.
TEST_F(GuiderTrainingTest, MainCameraMovesDecThenRaSearchingAtThePreviousPlace) {
    // T = 1, hysteresis 2 (RA) and 3 (Dec) tenths of a second off each pulse.
    const std::vector<ExpectedMove> moves = {
        {Compass::North, 700, 0, {64, 58}, "", {64, 64}},  // takes up the Dec play: Y0 = 64
        {Compass::North, 700, 0, {64, 64}, "", {65, 70}},
        {Compass::North, 700, 0, {65, 70}, "", {65, 80}},
        {Compass::South, 700, 0, {65, 80}, "", {66, 74}},
        {Compass::South, 700, 0, {66, 74}, "", {60, 64}},
        {Compass::East, 800, 0, {60, 64}, "", {66, 64}},  // takes up the RA play: X0 = 66
        {Compass::East, 800, 0, {66, 64}, "", {74, 65}},
        {Compass::East, 800, 0, {74, 65}, "", {66, 65}},
        {Compass::West, 800, 0, {66, 65}, "", {70, 64}},
        {Compass::West, 800, 0, {70, 64}, "", {80, 64}},
    };
    // The arguments are the start fix, T, then the RA and Dec hysteresis in tenths of a second, as
    // the pulse lengths in the table show.
    MainTraining run = StartMainTraining(TrainingFix::At(64, 58), 1, 2, 3);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        SCOPED_TRACE("move " + std::to_string(k));
        ASSERT_EQ(run.stage, TrainingStage::Moving);
        ExpectMove(run.next, moves[k]);
        // Main-camera moves ask for no wait before the frame and carry no caption.
        EXPECT_EQ(run.next.waitBeforeFrameMs, 0);
        Iterate(run, TrainingFix::At(moves[k].found.x, moves[k].found.y));
    }
    ASSERT_EQ(run.stage, TrainingStage::Done);
    // The take-up fix becomes index 0 and the four measured moves fill indices 1 to 4 on each
    // axis. The x places are only recorded from the east take-up onward.
    EXPECT_EQ(run.y, (std::array<std::int32_t, 5>{64, 70, 80, 74, 64}));
    EXPECT_EQ(run.x, (std::array<std::int32_t, 5>{66, 74, 66, 70, 80}));
    // X1 - X2 = 8 and X3 - X4 = -10: (8 + 10) / 2.
    EXPECT_EQ(run.result.raPixelsPerSec, 9);
    EXPECT_EQ(run.result.raBacklash, 9);  // (14 + 4) / 2
    EXPECT_EQ(run.result.decPixelsPerSec, 10);
    EXPECT_EQ(run.result.decBacklash, 4);
    EXPECT_EQ(MainTrainingReport(run.result), "slewx =     9, slewy =    10\nbacklashx =     9, backlashy =     4");
}

// The expected results are listed in the order RA rate, Dec rate, RA backlash, Dec backlash,
// matching the four fields checked below.
TEST_F(GuiderTrainingTest, MainCameraResultsTakeTheMeanForRaAndTheLargerForDec) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 5> x, y;
        std::int32_t seconds;
        MainTrainingResult expected;
    };
    const Case cases[] = {
        {"T 1", {66, 74, 66, 70, 80}, {64, 70, 80, 74, 64}, 1, {9, 10, 9, 4}},
        {"T 2 truncates", {60, 67, 80, 72, 59}, {60, 71, 90, 80, 61}, 2, {6, 9, 1, 4}},
        {"no motion", {60, 60, 60, 60, 60}, {60, 60, 60, 60, 60}, 4, {0, 0, 0, 0}},
        {"damaged time 0 counts as 1", {66, 74, 66, 70, 80}, {64, 70, 80, 74, 64}, 0, {9, 10, 9, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MainTrainingResult r = MainTrainingResults(c.x, c.y, c.seconds);
        EXPECT_EQ(r.raPixelsPerSec, c.expected.raPixelsPerSec);
        EXPECT_EQ(r.decPixelsPerSec, c.expected.decPixelsPerSec);
        EXPECT_EQ(r.raBacklash, c.expected.raBacklash);
        EXPECT_EQ(r.decBacklash, c.expected.decBacklash);
    }
}

TEST_F(GuiderTrainingTest, MainCameraSettingsTakeTheResultWithRatesOfAtLeastOne) {
    // A non-zero RA backlash is set first, so the test can see the apply overwrite it with the
    // trained 0.
    settings.raBacklash = 5;
    MainTraining run = StartMainTraining(TrainingFix::At(64, 64), 1, 0, 0);
    // A star that never moves: three take-up pulses on each axis, then the
    // eight moves.
    int moves = 0;
    // The cap of 100 stops the loop if the run never leaves Moving.
    for (; run.stage == TrainingStage::Moving && moves < 100; ++moves) Iterate(run, TrainingFix::At(64, 64));
    // A still star never ends the take-up early, so every take-up pulse on both axes is used
    // before the measured moves.
    EXPECT_EQ(moves, 2 * MAIN_TAKE_UP_PULSES + MAIN_TRAINING_MOVES);
    ASSERT_EQ(run.stage, TrainingStage::Done);
    EXPECT_EQ(MainTrainingReport(run.result), "slewx =     0, slewy =     0\nbacklashx =     0, backlashy =     0");
    // Applying raises rates of 0 to 1, while backlash of 0 is written as it is.
    ASSERT_TRUE(ApplyMainTraining(run));
    EXPECT_EQ(settings.raPixelsPerSec, 1);
    EXPECT_EQ(settings.decPixelsPerSec, 1);
    EXPECT_EQ(settings.raBacklash, 0);
    EXPECT_EQ(settings.decBacklash, 0);

    // A backlash beyond what the settings file holds is kept at its limit.
    run.result = {3, 4, 25, 21};
    // Backlashes of 25 and 21 are both stored as 20.
    ASSERT_TRUE(ApplyMainTraining(run));
    EXPECT_EQ(settings.raBacklash, 20);
    EXPECT_EQ(settings.decBacklash, 20);
}

// The same places are given for both axes, so RA and Dec must agree in every case.
TEST_F(GuiderTrainingTest, MainCameraMeasuresTakeTheDriftOutAndTellAPlayLongerThanAMove) {
    struct Case {
        const char* name;
        std::array<double, 5> p;  // places along the axis: start, out, out, back, back
        double pixelsPerSec, backlash;
    };
    // Moves of 3 pixels (T = 1).
    const Case cases[] = {
        {"no play, no drift", {10, 13, 16, 13, 10}, 3, 0},
        {"no play, 0.2 px of drift a move", {10, 13.2, 16.4, 13.6, 10.8}, 3, 0},
        {"1 px of play and drift", {10, 13.2, 16.4, 14.6, 11.8}, 3, 1},
        {"the way out toward smaller places", {50, 47, 44, 45, 48}, 3, 2},
        {"4 px of play against 3 px moves", {10, 13, 16, 16, 14}, 3, 4},
        {"no motion", {10, 10, 10, 10, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MainTrainingMeasured m = MainTrainingMeasures(c.p, c.p, 1);
        EXPECT_NEAR(m.raPixelsPerSec, c.pixelsPerSec, 1e-9);
        EXPECT_NEAR(m.decPixelsPerSec, c.pixelsPerSec, 1e-9);
        EXPECT_NEAR(m.raBacklash, c.backlash, 1e-9);
        EXPECT_NEAR(m.decBacklash, c.backlash, 1e-9);
    }
    // The rates are per second of T; the play is not divided by it.
    const MainTrainingMeasured two = MainTrainingMeasures({10, 16, 22, 18, 12}, {10, 16, 22, 18, 12}, 2);
    EXPECT_NEAR(two.raPixelsPerSec, 3, 1e-9);
    EXPECT_NEAR(two.raBacklash, 2, 1e-9);
}

TEST_F(GuiderTrainingTest, TheTakeUpEndsAtThePulseThatMovesTheStar) {
    // The fixes carry tenths, so the take-up can compare motion finer than a whole pixel.
    MainTraining run = StartMainTraining(TrainingFix::AtTenths(64, 0, 64, 0), 1, 0, 0);
    Iterate(run, TrainingFix::AtTenths(64, 0, 64, 3));  // 0.3 px: the play still takes the pulse
    EXPECT_TRUE(run.takingUp);
    EXPECT_EQ(run.next.way, Compass::North);
    // A move of 2.5 px ends the take-up: Y0 keeps both the whole pixel 66 and the precise 66.5.
    // The next search is at that fix's whole-pixel place.
    Iterate(run, TrainingFix::AtTenths(64, 0, 66, 5));  // it moved: Y0 is here
    EXPECT_FALSE(run.takingUp);
    EXPECT_EQ(run.y[0], 66);
    EXPECT_DOUBLE_EQ(run.preciseY[0], 66.5);
    EXPECT_EQ(run.next.firstSearch, (PixelPosition{64, 66}));
}

// The star is lost after one Dec take-up fix, before any results exist.
TEST_F(GuiderTrainingTest, ALostMainCameraTrainingChangesNoSetting) {
    settings.raPixelsPerSec = 4;
    settings.decBacklash = 3;
    MainTraining run = StartMainTraining(TrainingFix::At(64, 64), 1, 0, 0);
    Iterate(run, TrainingFix::At(64, 70));
    EXPECT_EQ(Iterate(run, TrainingFix::Lost()), TrainingStage::Lost);
    // Applying a Lost main-camera run returns false, and the preset settings survive.
    EXPECT_FALSE(ApplyMainTraining(run));
    EXPECT_EQ(settings.raPixelsPerSec, 4);
    EXPECT_EQ(settings.decBacklash, 3);
}

TEST_F(GuiderTrainingTest, TrainingTimesOutsideOneToEightSecondsCountAsTheNearest) {
    struct Case {
        std::int32_t seconds;
        std::int32_t firstGuidePulseMs;
        std::int32_t mainPulseMs;
    };
    // Times below 1 act as 1 and times above 8 act as 8. The first guide pulse is 100 ms per
    // second of T, and the main pulse, with zero hysteresis, is 1000 ms per second.
    const Case cases[] = {{1, 100, 1000}, {8, 800, 8000}, {0, 100, 1000}, {-4, 100, 1000}, {65535, 800, 8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(StartGuideTraining({100, 100}, c.seconds).next.pulseMs, c.firstGuidePulseMs);
        EXPECT_EQ(StartMainTraining(TrainingFix::At(64, 64), c.seconds, 0, 0).next.pulseMs, c.mainPulseMs);
    }
}

}  // namespace
}  // namespace orvex::testing

// One whole correction from a located star: the reason each axis gets,
// including the two the axis rules cannot see (a lost star, a jump), and
// the rules each guiding builds from the default settings, so the three
// guidings differ only in data.

#include "guiding/GuidingCorrection.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "GuidingFixture.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "guiding/TrainedValues.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

// A rule of 2 px/s on both axes, the backlash and dead band given, letters
// e/w and n/s.
CorrectionRules Untrained(std::int32_t jumpLimit, double backlashPx = 0, std::int32_t deadBand = 30) {
    CorrectionRules rules;
    rules.jumpLimit = jumpLimit;
    rules.ra = {2, backlashPx, 0, deadBand};
    rules.dec = {2, backlashPx, 0, deadBand};
    rules.raLetters = {'e', 'w'};
    rules.decLetters = {'n', 's'};
    return rules;
}

// The star (whole pixels, tenths) against the reference (60.0, 60.0).
StarFix StarAt(std::int32_t x, std::int32_t xTenths, std::int32_t y, std::int32_t yTenths) {
    return StarFix::At({x, y, xTenths, yTenths});
}

constexpr LocatedStar REFERENCE{60, 60, 0, 0};

struct Case {
    const char* name;
    StarFix star;
    CorrectionRules rules;
    LastDirections last;
    AxisReason raReason, decReason;
    char raDirection;  // 0 when no pulse
    std::int32_t raMs;
    char decDirection;
    std::int32_t decMs;
    std::int16_t shownErrX;  // what the Guiding Info window shows after
};

TEST(CorrectGuidingTest, GivesEachAxisItsPulseAndTheReasonForIt) {
    const Case cases[] = {
        {"lost: nothing for either axis", StarFix::Lost(StarLocationResult::NothingFound), Untrained(5000), {'e', 'n'},
         AxisReason::StarLost, AxisReason::StarLost, 0, 0, 0, 0, 0},
        {"lost off the frame likewise", StarFix::Lost(StarLocationResult::OutsideImage), Untrained(5000), {'e', 'n'},
         AxisReason::StarLost, AxisReason::StarLost, 0, 0, 0, 0, 0},
        {"0.1 px, inside a dead band of 0.15", StarAt(60, 1, 60, 0), Untrained(5000, 0, 150), {'e', 'n'},
         AxisReason::DeadBand, AxisReason::DeadBand, 0, 0, 0, 0, -100},
        {"0.6 px right of the reference, 0.9 px above it", StarAt(60, 6, 59, 1), Untrained(5000), {'w', 'n'},
         AxisReason::Corrected, AxisReason::Corrected, 'w', 300, 'n', 450, -600},
        // One axis beyond the limit holds back both.
        {"a jump of 6 px on x: refused on both axes", StarAt(54, 0, 59, 0), Untrained(5000), {'e', 'n'},
         AxisReason::JumpRefused, AxisReason::JumpRefused, 0, 0, 0, 0, 6000},
        {"5 px is no jump", StarAt(55, 0, 60, 0), Untrained(5000), {'e', 'n'}, AxisReason::Corrected,
         AxisReason::DeadBand, 'e', 2500, 0, 0, 5000},
        {"6 px is no jump for the guide camera's 8", StarAt(54, 0, 60, 0), Untrained(8000), {'e', 'n'},
         AxisReason::Corrected, AxisReason::DeadBand, 'e', 3000, 0, 0, 6000},
        {"no limit: a large correction allowed", StarAt(40, 0, 60, 0), Untrained(0), {'e', 'n'},
         AxisReason::Corrected, AxisReason::DeadBand, 'e', 10000, 0, 0, 20000},
        // The window shows the amount corrected, the play included.
        {"a reversal takes up the play", StarAt(61, 0, 60, 0), Untrained(5000, 1), {'e', 'n'}, AxisReason::Backlash,
         AxisReason::DeadBand, 'w', 1000, 0, 0, -2000},
        {"a small reversal is held", StarAt(60, 1, 60, 0), Untrained(5000, 1), {'e', 'n'}, AxisReason::ReversalHeld,
         AxisReason::DeadBand, 0, 0, 0, 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuidingCorrection got = CorrectGuiding(c.star, REFERENCE, c.rules, c.last);
        EXPECT_EQ(got.lost, !c.star.Found());
        EXPECT_EQ(got.ra.reason, c.raReason);
        EXPECT_EQ(got.dec.reason, c.decReason);
        EXPECT_EQ(got.ra.Pulses() ? got.ra.direction : 0, c.raDirection);
        EXPECT_EQ(got.ra.Pulses() ? got.ra.durationMs : 0, c.raMs);
        EXPECT_EQ(got.dec.Pulses() ? got.dec.direction : 0, c.decDirection);
        EXPECT_EQ(got.dec.Pulses() ? got.dec.durationMs : 0, c.decMs);
        EXPECT_EQ(got.errX, c.shownErrX);
        // Only a correction moves the gears' last direction.
        EXPECT_EQ(got.last.ra, got.ra.corrected ? got.ra.direction : c.last.ra);
        EXPECT_EQ(got.last.dec, got.dec.corrected ? got.dec.direction : c.last.dec);
    }
}

TEST(CorrectGuidingTest, TrainedGuidingSplitsAlongTheAxesAndLogsTheParts) {
    CorrectionRules rules;
    rules.trained = true;
    rules.axes = {0, -5, 5, 0};  // west moves the star up the frame, north to the right
    rules.ra = {5, 0, 0, 0};
    rules.dec = {5, 0, 0, 0};
    rules.raLetters = {'w', 'e'};
    rules.decLetters = {'n', 's'};
    // The star 1 px below the reference and 0.5 px left of it.
    const GuidingCorrection got = CorrectGuiding(StarAt(59, 5, 61, 0), REFERENCE, rules, {'e', 'n'});
    EXPECT_EQ(got.loggedErrorX, 1000);  // along west
    EXPECT_EQ(got.loggedErrorY, 500);   // along north
    EXPECT_EQ(got.ra.direction, 'w');
    EXPECT_EQ(got.ra.durationMs, 200);
    EXPECT_EQ(got.dec.direction, 'n');
    EXPECT_EQ(got.dec.durationMs, 100);
    // The frame error stays what was measured, and no slew time is noted.
    EXPECT_EQ(got.errX, 500);
    EXPECT_EQ(got.errY, -1000);
    EXPECT_FALSE(got.slewTimeXNoted);
}

// What the periodic error will add before the next frame is corrected with
// the RA error, but the error logged is the one measured.
TEST(CorrectGuidingTest, AFeedForwardIsCorrectedWithTheRaErrorButNotLogged) {
    CorrectionRules rules = Untrained(5000);
    rules.raFeedForward = 400;
    const GuidingCorrection atReference = CorrectGuiding(StarAt(60, 0, 60, 0), REFERENCE, rules, {'e', 'n'});
    EXPECT_EQ(atReference.loggedErrorX, 0);
    EXPECT_EQ(atReference.ra.direction, 'e');
    EXPECT_EQ(atReference.ra.durationMs, 200);
    EXPECT_DOUBLE_EQ(RaCorrectionPx(atReference, rules), 0.4);
    EXPECT_EQ(atReference.dec.reason, AxisReason::DeadBand);

    // Against an error the other way it takes that much off.
    const GuidingCorrection against = CorrectGuiding(StarAt(61, 0, 60, 0), REFERENCE, rules, {'w', 'n'});
    EXPECT_EQ(against.loggedErrorX, -1000);
    EXPECT_EQ(against.ra.direction, 'w');
    EXPECT_EQ(against.ra.durationMs, 300);
    EXPECT_DOUBLE_EQ(RaCorrectionPx(against, rules), -0.6);
}

using CorrectionRulesTest = GuidingFixture;

TEST_F(CorrectionRulesTest, EachGuidingTakesItsLimitsFromTheSettings) {
    struct RulesCase {
        const char* name;
        bool guideCamera, ignoreDrift, largeCorrectionAllowed;
        std::int32_t jumpLimit, raDeadBand, decDeadBand;
        bool notesSlewTimes;
        double chosenRaPx = 0, chosenDecPx = 0;  // the guiding preferences' guide-camera dead bands
    };
    const RulesCase cases[] = {
        {"main camera", false, false, false, 5000, 50, 30, false},
        {"main camera ignoring drift", false, true, false, 5000, 1000, 1000, false},
        {"main camera after a field swap", false, false, true, 0, 50, 30, false},
        {"guide camera", true, false, false, 8000, 30, 30, true},
        {"guide camera ignoring drift", true, true, false, 8000, 300, 300, true},
        {"guide camera while dithering", true, false, true, 0, 30, 30, true},
        {"guide camera, the dead bands chosen", true, false, false, 8000, 400, 250, true, 0.4, 0.25},
        {"guide camera ignoring drift, RA's chosen", true, true, false, 8000, 400, 300, true, 0.4, 0},
        {"guide camera, a chosen band held to 5 px", true, false, false, 8000, 5000, 30, true, 9.0, 0},
        {"main camera keeps its own", false, false, false, 5000, 50, 30, false, 0.4, 0.25},
    };
    for (const RulesCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.ignoreDrift = c.ignoreDrift;
        guidingPreferences.guiderRaDeadBandPx = c.chosenRaPx;
        guidingPreferences.guiderDecDeadBandPx = c.chosenDecPx;
        const CorrectionRules rules = c.guideCamera ? GuideCameraCorrectionRules(c.largeCorrectionAllowed)
                                                    : MainCameraCorrectionRules(c.largeCorrectionAllowed);
        EXPECT_FALSE(rules.trained);
        EXPECT_EQ(rules.jumpLimit, c.jumpLimit);
        EXPECT_EQ(rules.ra.deadBandThousandths, c.raDeadBand);
        EXPECT_EQ(rules.dec.deadBandThousandths, c.decDeadBand);
        EXPECT_EQ(rules.notesSlewTimes, c.notesSlewTimes);
    }

    // Trained guide-camera guiding: no jump limit, no dead band, west first.
    guidingPreferences.guiderRaDeadBandPx = 0.4;
    trained.useTrainedValues = 1;
    settings.ignoreRaAngle = false;
    const CorrectionRules rules = GuideCameraCorrectionRules(false);
    EXPECT_TRUE(rules.trained);
    EXPECT_EQ(rules.jumpLimit, 0);
    EXPECT_EQ(rules.ra.deadBandThousandths, 0);
    EXPECT_EQ(rules.raLetters.positive, 'w');
}

TEST_F(CorrectionRulesTest, ALostStarLeavesWhatTheWindowsShow) {
    guidingLock.errX = 700;
    guidingLock.lastRaDirection = 'w';
    RememberCorrection(CorrectGuiding(StarFix::Lost(StarLocationResult::NothingFound), REFERENCE, Untrained(5000),
                                      LastDirectionsInUse()));
    EXPECT_EQ(guidingLock.errX, 700);
    EXPECT_EQ(guidingLock.lastRaDirection, 'w');
}

}  // namespace
}  // namespace orvex::testing

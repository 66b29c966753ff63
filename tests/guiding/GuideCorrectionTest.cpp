// The correction rules on their own: the error between reference and star,
// the pulse one axis gets for it, and the split of a guide-camera error
// along trained axes at several camera angles.

#include "guiding/GuideCorrection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>

namespace orvex::testing {
namespace {

struct ErrorCase {
    std::int32_t ref, refTenths, star, starTenths;
    std::int16_t expected;
};

TEST(GuidingErrorTest, IsThousandthsFromStarToReferenceHeldTo16Bits) {
    const ErrorCase cases[] = {
        {60, 0, 60, 0, 0},
        {60, 5, 60, 4, 100},         // a tenth before the reference
        {60, 0, 59, 9, 100},         // tenths carry across the whole pixel
        {60, 0, 61, 3, -1300},
        {100, 0, 67, 3, 32700},      // just inside the range
        {100, 0, 60, 0, 32767},      // 40 pixels: held, not wrapped to a negative error
        {60, 0, 100, 0, -32767},
        {0, 0, 2000000, 0, -32767},  // no overflow on the way either
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(GuidingError(c.ref, c.refTenths, c.star, c.starTenths), c.expected)
            << c.ref << "." << c.refTenths << " - " << c.star << "." << c.starTenths;
    }
}

struct AxisCase {
    const char* name;
    std::int16_t error;
    AxisCalibration axis;
    char lastDirection;
    AxisLetters letters;
    bool corrected;
    char direction;
    std::int16_t amount;
    std::int32_t durationMs;
};

std::ostream& operator<<(std::ostream& out, const AxisCase& c) { return out << c.name; }

const AxisLetters EAST_WEST{'e', 'w'};
const AxisLetters NORTH_SOUTH{'n', 's'};

TEST(CorrectAxisTest, GivesDirectionAmountAndPulseLength) {
    const AxisCase cases[] = {
        {"inside the main camera's dead band", 40, {2, 0, 0, 50}, 'e', EAST_WEST, false, 0, 0, 0},
        {"on the dead band", 50, {2, 0, 0, 50}, 'e', EAST_WEST, false, 0, 0, 0},
        {"just outside: 0.06 px at 2 px/s", 60, {2, 0, 0, 50}, 'e', EAST_WEST, true, 'e', 60, 30},
        {"negative error goes west", -60, {2, 0, 0, 50}, 'w', EAST_WEST, true, 'w', -60, 30},
        {"guide camera: 2.5 px at 6 px/s less 100 ms", 2500, {6, 0, 1, 30}, 'e', EAST_WEST, true, 'e', 2500, 316},
        // A reversal needs more travel, never less: the play adds to the size
        // of the error whatever its sign.
        {"reversal adds the backlash to the size of the error", -1500, {2, 2, 0, 50}, 'e', EAST_WEST, true, 'w', -3500,
         1750},
        {"reversal toward east adds it too", 1500, {2, 2, 0, 50}, 'w', EAST_WEST, true, 'e', 3500, 1750},
        {"no backlash without a reversal", -1500, {2, 2, 0, 50}, 'w', EAST_WEST, true, 'w', -1500, 750},
        {"hysteresis longer than the travel: no pulse", 150, {3, 0, 1, 30}, 's', NORTH_SOUTH, true, 'n', 150, -50},
        {"swapped letters: north correction goes out as s", 900, {3, 0, 0, 30}, 's', {'s', 'n'}, true, 's', 900, 300},
        {"a rate of 0 counts as 1", 700, {0, 0, 0, 30}, 'n', NORTH_SOUTH, true, 'n', 700, 700},
        {"a negative rate counts by its size", -600, {-3, 0, 0, 30}, 's', NORTH_SOUTH, true, 's', -600, 200},
        {"backlash on a full error holds at the limit", 32767, {1, 2, 0, 50}, 'w', EAST_WEST, true, 'e', 32767, 32767},
        {"a huge hysteresis does not overflow", 900, {3, 0, 1 << 30, 30}, 'e', EAST_WEST, true, 'e', 900, INT32_MIN},
    };
    for (const AxisCase& c : cases) {
        const AxisPulse pulse = CorrectAxis(c.error, c.axis, c.lastDirection, c.letters);
        EXPECT_EQ(pulse.corrected, c.corrected) << c;
        if (!c.corrected) continue;
        EXPECT_EQ(pulse.direction, c.direction) << c;
        EXPECT_EQ(pulse.amount, c.amount) << c;
        EXPECT_EQ(pulse.durationMs, c.durationMs) << c;
        EXPECT_EQ(pulse.Pulses(), c.durationMs > 0) << c;
    }
}

struct ReversalCase {
    const char* name;
    std::int16_t error;
    AxisCalibration axis;
    char lastDirection;
    AxisReason reason;
    std::int32_t durationMs;  // 0: no pulse
};

std::ostream& operator<<(std::ostream& out, const ReversalCase& c) { return out << c.name; }

TEST(CorrectAxisTest, TakesUpThePlayOnlyForAnErrorBeyondTheImagesWobble) {
    // North is the positive letter: a negative error goes south.
    const ReversalCase cases[] = {
        // A Dec error of -0.1 px after a run of north pulses once sent 2,950
        // ms south (6 px of backlash at 2 px/s) and threw the star 2.5 rows.
        {"-0.1 px against the play: held", -100, {2, 6, 0, 30}, 'n', AxisReason::ReversalHeld, 0},
        {"on the threshold: held", -200, {3, 4, 0, 30}, 'n', AxisReason::ReversalHeld, 0},
        {"beyond it: the play and the error", -250, {3, 4, 0, 30}, 'n', AxisReason::Backlash, 1416},
        {"the same way as the gears: corrected", 100, {3, 4, 0, 30}, 'n', AxisReason::Corrected, 33},
        {"a measured fraction of a pixel", -300, {2.9, 3.7, 0, 30}, 'n', AxisReason::Backlash, 1379},
        {"no play: every reversal corrected", -100, {2, 0, 0, 30}, 'n', AxisReason::Corrected, 50},
        {"dead band of a pixel: twice it is the threshold", -1500, {3, 4, 0, 1000}, 'n', AxisReason::ReversalHeld, 0},
        {"beyond twice the dead band", -2100, {3, 4, 0, 1000}, 'n', AxisReason::Backlash, 2033},
        {"inside the dead band: nothing", -20, {3, 4, 0, 30}, 'n', AxisReason::DeadBand, 0},
    };
    for (const ReversalCase& c : cases) {
        const AxisPulse pulse = CorrectAxis(c.error, c.axis, c.lastDirection, NORTH_SOUTH);
        EXPECT_EQ(pulse.reason, c.reason) << c;
        EXPECT_EQ(pulse.Pulses() ? pulse.durationMs : 0, c.durationMs) << c;
        // A held reversal leaves the gears' side (the caller's last
        // direction) alone: it is no correction.
        if (c.reason == AxisReason::ReversalHeld) {
            EXPECT_FALSE(pulse.corrected) << c;
        }
        // The play never adds more than the backlash at the axis's rate.
        const double mostMs = (std::abs(c.error) + c.axis.backlashPx * 1000) / c.axis.pixelsPerSec;
        EXPECT_LE(pulse.durationMs, mostMs) << c;
    }
    // The trained rule holds small reversals the same way.
    EXPECT_EQ(CorrectTrainedAxis(150, {5, 2, 0, 0}, 'e', {'w', 'e'}).reason, AxisReason::ReversalHeld);
    EXPECT_EQ(CorrectTrainedAxis(150, {5, 0, 0, 0}, 'e', {'w', 'e'}).durationMs, 30);
}

// A camera turned by `angleDeg`, with the drive moving the star `rate`
// pixels a second: where a westward and a northward move take the star. As
// on the main camera unturned, west takes it to smaller x and north to
// larger y.
TrainedAxes CameraAt(double angleDeg, double rate) {
    const double a = angleDeg * std::numbers::pi / 180.0;
    return {-rate * std::cos(a), -rate * std::sin(a), -rate * std::sin(a), rate * std::cos(a)};
}

// The error (ref - star) of a star that needs `westPx` of westward and
// `northPx` of northward movement to reach the reference.
void ErrorNeeding(const TrainedAxes& axes, double westPx, double northPx, std::int16_t& errX, std::int16_t& errY) {
    const double w = std::hypot(axes.westX, axes.westY), n = std::hypot(axes.northX, axes.northY);
    errX = static_cast<std::int16_t>(std::lround(1000 * (westPx * axes.westX / w + northPx * axes.northX / n)));
    errY = static_cast<std::int16_t>(std::lround(1000 * (westPx * axes.westY / w + northPx * axes.northY / n)));
}

struct SplitCase {
    double angleDeg;
    double westPx, northPx;  // the move the star needs
    char raLetter, decLetter;  // 0: no pulse on that axis
    std::int32_t raMs, decMs;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) {
    return out << c.angleDeg << " deg, west " << c.westPx << ", north " << c.northPx;
}

TEST(TrainedSplitTest, SendsEachPartOfTheErrorAlongItsOwnAxisWhateverTheCameraAngle) {
    // Rates 5 px/s on both axes, no backlash, no hysteresis; last directions
    // as the corrections go, so no backlash comes in.
    const SplitCase cases[] = {
        {0, 1.5, 0, 'w', 0, 300, 0},      {0, 0, -2.0, 0, 's', 0, 400},    {0, -1.0, 1.0, 'e', 'n', 200, 200},
        {20, 1.5, 0, 'w', 0, 300, 0},     {20, 0, -2.0, 0, 's', 0, 400},   {20, -1.0, 1.0, 'e', 'n', 200, 200},
        {110, 1.5, 0, 'w', 0, 300, 0},    {110, 0, -2.0, 0, 's', 0, 400},  {110, -1.0, 1.0, 'e', 'n', 200, 200},
        {200, 1.5, 0, 'w', 0, 300, 0},    {200, 0, -2.0, 0, 's', 0, 400},  {200, -1.0, 1.0, 'e', 'n', 200, 200},
        {200, 0.5, 2.5, 'w', 'n', 100, 500},
    };
    for (const SplitCase& c : cases) {
        const TrainedAxes axes = CameraAt(c.angleDeg, 5.0);
        std::int16_t errX = 0, errY = 0;
        ErrorNeeding(axes, c.westPx, c.northPx, errX, errY);
        const SplitError split = SplitAlongAxes(errX, errY, axes);

        const AxisCalibration rate5{5, 0, 0, 0};
        const AxisPulse ra = CorrectTrainedAxis(split.west, rate5, c.raLetter ? c.raLetter : 'w', {'w', 'e'});
        const AxisPulse dec = CorrectTrainedAxis(split.north, rate5, c.decLetter ? c.decLetter : 'n', {'n', 's'});
        // Rounding the error to thousandths may leave a millisecond or two
        // on the other axis; no real pulse.
        if (c.raLetter) {
            EXPECT_EQ(ra.direction, c.raLetter) << c;
            EXPECT_NEAR(ra.durationMs, c.raMs, 1) << c;
        } else {
            EXPECT_LE(ra.durationMs, 1) << c;
        }
        if (c.decLetter) {
            EXPECT_EQ(dec.direction, c.decLetter) << c;
            EXPECT_NEAR(dec.durationMs, c.decMs, 1) << c;
        } else {
            EXPECT_LE(dec.durationMs, 1) << c;
        }
    }
}

TEST(TrainedSplitTest, AReversalAddsTheTrainedBacklashToTheSizeOfTheError) {
    // 0.4 px west after going east: 0.4 + 2 px at 5 px/s, less 100 ms.
    const AxisPulse reversed = CorrectTrainedAxis(400, {5, 2, 1, 0}, 'e', {'w', 'e'});
    EXPECT_EQ(reversed.direction, 'w');
    EXPECT_EQ(reversed.amount, 2400);
    EXPECT_EQ(reversed.durationMs, 380);
    // Southward after going north: the size grows, whatever the sign.
    const AxisPulse south = CorrectTrainedAxis(-400, {5, 2, 0, 0}, 'n', {'n', 's'});
    EXPECT_EQ(south.direction, 's');
    EXPECT_EQ(south.amount, 2400);
    EXPECT_EQ(south.durationMs, 480);
}

TEST(TrainedSplitTest, NoErrorAlongAnAxisLeavesItAlone) {
    const AxisPulse none = CorrectTrainedAxis(0, {5, 2, 0, 0}, 'e', {'w', 'e'});
    EXPECT_FALSE(none.corrected);
    EXPECT_FALSE(none.Pulses());
}

TEST(TrainedSplitTest, OnlyAxesWithALengthCanBeSplitAlong) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(CanSplit(CameraAt(20, 5)));
    EXPECT_TRUE(CanSplit({1, 0, 0, 1}));
    EXPECT_FALSE(CanSplit({}));
    EXPECT_FALSE(CanSplit({1, 0, 0, 0}));
    EXPECT_FALSE(CanSplit({0, 0, 0, 1}));
    EXPECT_FALSE(CanSplit({nan, 0, 0, 1}));
    // Nothing to split along: no part of the error goes anywhere.
    const SplitError split = SplitAlongAxes(1000, 1000, {});
    EXPECT_EQ(split.west, 0);
    EXPECT_EQ(split.north, 0);
}

TEST(TrainedSplitTest, TheLargestErrorsSplitWithoutOverflow) {
    const SplitError split = SplitAlongAxes(32767, -32767, CameraAt(45, 5));
    // (32767, -32767) points due south on a camera turned by 45 degrees:
    // westward is (-1, -1) / sqrt 2 there, northward (-1, 1) / sqrt 2.
    EXPECT_NEAR(split.west, 0, 1);
    EXPECT_NEAR(split.north, -46340, 1);
    const AxisPulse dec = CorrectTrainedAxis(split.north, {1, 0, 0, 0}, 's', {'n', 's'});
    EXPECT_EQ(dec.direction, 's');
    EXPECT_EQ(dec.amount, 32767);
    EXPECT_EQ(dec.durationMs, 32767);
}

}  // namespace
}  // namespace orvex::testing

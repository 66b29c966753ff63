// The mount axis: drift, periodic error, moves, and the dead travel of the
// gears after a reversal.

#include <gtest/gtest.h>

#include "sim/MountAxis.h"

namespace orvex::sim {
namespace {

TEST(MountAxisTest, DriftsAtItsRate) {
    MountAxis axis({0.05, 0.0, 480.0, 0.0}, 1000);
    EXPECT_DOUBLE_EQ(axis.PositionAt(1000), 0.0);
    EXPECT_NEAR(axis.PositionAt(101000), 5.0, 1e-9);
}

TEST(MountAxisTest, PeriodicErrorFollowsItsPeriodAndAmplitude) {
    MountAxis axis({0.0, 2.0, 400.0, 0.0});
    struct Case {
        std::int64_t tMs;
        double position;
    };
    for (Case c : {Case{0, 0.0}, Case{100000, 2.0}, Case{200000, 0.0}, Case{300000, -2.0}, Case{400000, 0.0},
                   Case{500000, 2.0}})
        EXPECT_NEAR(axis.PositionAt(c.tMs), c.position, 1e-9) << c.tMs;
}

TEST(MountAxisTest, MovesAtTheSetRateUntilStopped) {
    MountAxis axis({});
    axis.SetRate(3.0, 1000);
    axis.SetRate(0.0, 3000);
    EXPECT_NEAR(axis.PositionAt(2000), 3.0, 1e-9);
    EXPECT_NEAR(axis.PositionAt(3000), 6.0, 1e-9);
    EXPECT_NEAR(axis.PositionAt(9000), 6.0, 1e-9);
}

TEST(MountAxisTest, ReversalFirstTakesUpTheBacklash) {
    // 4 px of dead travel at 2 px/s: two seconds of motor motion are lost
    // after each reversal, none while the direction holds.
    MountAxis axis({0.0, 0.0, 480.0, 4.0});
    axis.SetRate(2.0, 0);  // positive, as the gears start taken up
    EXPECT_NEAR(axis.PositionAt(5000), 10.0, 1e-9);
    axis.SetRate(-2.0, 5000);
    EXPECT_NEAR(axis.PositionAt(6000), 10.0, 1e-9);
    EXPECT_NEAR(axis.PositionAt(7000), 10.0, 1e-9);
    EXPECT_NEAR(axis.PositionAt(8000), 8.0, 1e-9);
    axis.SetRate(0.0, 8000);
    axis.SetRate(-2.0, 9000);  // same direction again: no dead travel
    EXPECT_NEAR(axis.PositionAt(10000), 6.0, 1e-9);
    axis.SetRate(2.0, 10000);  // and back
    EXPECT_NEAR(axis.PositionAt(12000), 6.0, 1e-9);
    EXPECT_NEAR(axis.PositionAt(13000), 8.0, 1e-9);
}

TEST(MountAxisTest, ShortReversalInsideThePlayDoesNotMoveTheTelescope) {
    MountAxis axis({0.0, 0.0, 480.0, 4.0});
    axis.SetRate(-2.0, 0);
    axis.SetRate(0.0, 1000);  // 2 px into the 4 px play
    axis.SetRate(2.0, 2000);
    axis.SetRate(0.0, 2500);
    EXPECT_NEAR(axis.PositionAt(10000), 0.0, 1e-9);
}

TEST(MountAxisTest, MoveByStopsAtItsDistance) {
    MountAxis axis({});
    axis.MoveBy(-30.0, 10.0, 0);
    EXPECT_NEAR(axis.PositionAt(1000), -10.0, 1e-9);
    EXPECT_NEAR(axis.RateAt(1000), -10.0, 1e-9);
    EXPECT_NEAR(axis.PositionAt(60000), -30.0, 1e-9);
    EXPECT_EQ(axis.RateAt(60000), 0.0);
}

TEST(MountAxisTest, RemembersWhereItWasDuringAPastExposure) {
    MountAxis axis({0.1, 0.0, 480.0, 0.0});
    axis.SetRate(1.0, 1000);
    axis.SetRate(-1.0, 2000);
    axis.SetRate(0.0, 4000);
    EXPECT_NEAR(axis.PositionAt(1500), 0.5 + 0.15, 1e-9);
    EXPECT_NEAR(axis.PositionAt(3000), 0.0 + 0.3, 1e-9);
}

}  // namespace
}  // namespace orvex::sim

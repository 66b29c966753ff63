// The mount: guide-output lines and LX200 moves add up on the two axes.

#include <gtest/gtest.h>

#include "sim/Mount.h"

namespace orvex::sim {
namespace {

// Empty axis settings leave only commanded motion, so positions come out exact; the guide rate of
// 3 px/s gives the numbers below.
MountConfig StillMount() {
    MountConfig config;
    config.ra = {};
    config.dec = {};
    config.guideRatePxPerSec = 3.0;
    return config;
}

// Lines held 1000–3000 ms give 2 s × 3 px/s = 6 px: west +x, east −x, north −y, south +y. West
// with east cancels, and 0x10 is no line, so it moves nothing.
TEST(MountTest, HeldGuideLinesMoveAtGuideRate) {
    struct Case {
        std::uint8_t bits;
        double dx, dy;
    };
    for (Case c : {Case{GUIDE_LINE_WEST, 6, 0}, Case{GUIDE_LINE_EAST, -6, 0}, Case{GUIDE_LINE_NORTH, 0, -6},
                   Case{GUIDE_LINE_SOUTH, 0, 6}, Case{GUIDE_LINE_WEST | GUIDE_LINE_NORTH, 6, -6},
                   Case{GUIDE_LINE_WEST | GUIDE_LINE_EAST, 0, 0}, Case{0x10, 0, 0}}) {
        Mount mount(StillMount());
        mount.SetGuideLines(c.bits, 1000);
        mount.SetGuideLines(0, 3000);
        SkyPoint p = mount.PositionAt(10000);
        EXPECT_NEAR(p.x, c.dx, 1e-9) << int(c.bits);
        EXPECT_NEAR(p.y, c.dy, 1e-9) << int(c.bits);
    }
}

// For the first second the move and the east line add: 30 − 3 = 27 px; for the next second only
// the line acts.
TEST(MountTest, MovesAddToGuideLinesAndStopIndependently) {
    Mount mount(StillMount());
    mount.StartMove(Direction::West, 30.0, 0);
    mount.SetGuideLines(GUIDE_LINE_EAST, 0);
    mount.StopMove(Direction::West, 1000);  // 27 px
    mount.SetGuideLines(0, 2000);           // then 3 px back
    EXPECT_NEAR(mount.PositionAt(5000).x, 24.0, 1e-9);
}

TEST(MountTest, StopAllEndsASlewWhereItIs) {
    Mount mount(StillMount());
    // At 3600 px/s the y part ends at 1 s; stopped at 4 s, x has gone 4 × 3600 = 14400 px.
    mount.SlewBy(36000.0, -3600.0, 0);  // 10 s and 1 s at 3600 px/s
    EXPECT_TRUE(mount.SlewingAt(500));
    EXPECT_NEAR(mount.PositionAt(2000).y, -3600.0, 1e-6);
    mount.StopAll(4000);
    EXPECT_FALSE(mount.SlewingAt(4000));
    EXPECT_NEAR(mount.PositionAt(20000).x, 14400.0, 1e-6);
}

}  // namespace
}  // namespace orvex::sim

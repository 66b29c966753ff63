// What the INDI driver refuses before anything reaches the camera.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DriverRequests.h"

namespace orvex::indi {
namespace {

// 1.0004 s becomes 1000 ms and 5400 s (ninety minutes) is the top. 0.0004 s is under one
// millisecond and is refused, as are NaN and infinity, and every refusal's reason contains
// "refused".
TEST(DriverRequestsTest, MainExposuresFromOneMillisecondToNinetyMinutes) {
    struct Case {
        double seconds;
        bool accepted;
        std::int32_t ms;
    };
    const Case cases[] = {
        {0.001, true, 1},      {1.0, true, 1000},  {1.0004, true, 1000}, {30.0, true, 30000},
        {5400.0, true, 5400000}, {0.0, false, 0},  {-1.0, false, 0},     {0.0004, false, 0},
        {5400.5, false, 0},    {1e12, false, 0},   {std::nan(""), false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        const MainExposure result = CheckMainExposure(c.seconds);
        EXPECT_EQ(!result.refused, c.accepted) << c.seconds;
        if (c.accepted) EXPECT_EQ(result.ms, c.ms) << c.seconds;
        else EXPECT_NE(result.refused->reason.find("refused"), std::string::npos);
    }
}

TEST(DriverRequestsTest, GuideExposuresInTheGuideCameraDialogsUnits) {
    struct Case {
        double seconds;
        bool accepted;
        char unit;
        int value;
    };
    // Up to 5 s the value counts hundredths ('h', 0.5 gives 50). Above that it counts tenths ('t',
    // 5.04 gives 50 and 10.0 gives 100). 0.001, 10.1 and negatives are refused.
    const Case cases[] = {
        {0.01, true, 'h', 1}, {0.5, true, 'h', 50},  {5.0, true, 'h', 500}, {5.04, true, 't', 50},
        {10.0, true, 't', 100}, {0.001, false, 'h', 0}, {10.1, false, 'h', 0}, {-2, false, 'h', 0},
    };
    for (const Case& c : cases) {
        const GuiderExposure result = CheckGuiderExposure(c.seconds);
        EXPECT_EQ(!result.refused, c.accepted) << c.seconds;
        if (!c.accepted) continue;
        EXPECT_EQ(result.unit, c.unit) << c.seconds;
        EXPECT_EQ(result.value, c.value) << c.seconds;
    }
}

TEST(DriverRequestsTest, PulsesSlotsAndSubframesOutOfRangeAreRefused) {
    // A true result means refused: pulses of 0 and 10000 pass, while 10001 is refused.
    EXPECT_FALSE(CheckGuidePulse(0));
    EXPECT_FALSE(CheckGuidePulse(10000));
    EXPECT_TRUE(CheckGuidePulse(10001));

    // With 7 slots, 1 to 7 pass while 0 and 8 are refused.
    EXPECT_FALSE(CheckFilterSlot(1, 7));
    EXPECT_FALSE(CheckFilterSlot(7, 7));
    EXPECT_TRUE(CheckFilterSlot(8, 7));
    EXPECT_TRUE(CheckFilterSlot(0, 7));

    // A subframe must fit the 500 x 290 frame with a positive size. A one-column shift of the full
    // frame, a zero width, a negative x and 200 + 91 rows are each refused.
    EXPECT_FALSE(CheckSubframe(0, 0, 500, 290));
    EXPECT_FALSE(CheckSubframe(499, 289, 1, 1));
    EXPECT_TRUE(CheckSubframe(1, 0, 500, 290));
    EXPECT_TRUE(CheckSubframe(0, 0, 0, 10));
    EXPECT_TRUE(CheckSubframe(-1, 0, 10, 10));
    EXPECT_TRUE(CheckSubframe(0, 200, 10, 91));
}

}  // namespace
}  // namespace orvex::indi

// The tone curves' fixed points, where rounding in a rearranged formula
// would show.

#include <gtest/gtest.h>

#include "processing/StretchCurves.h"
#include "processing/StretchTable.h"

namespace orvex {
namespace {

TEST(StretchCurvesTest, EndPointsOfTheFixedCurves) {
    BuildLogTable();
    EXPECT_EQ(stretchTable[0], 0);
    EXPECT_EQ(stretchTable[32767], 32761);
    BuildAntilogTable();
    EXPECT_EQ(stretchTable[0], 0);
    EXPECT_EQ(stretchTable[32761], 32767 - 7);
    for (int i = 32762; i <= 32767; ++i) EXPECT_EQ(stretchTable[i], 32767) << i;
    BuildSineTable();
    EXPECT_EQ(stretchTable[0], 0);
    EXPECT_EQ(stretchTable[16384], 16383);
    EXPECT_EQ(stretchTable[32767], 32765);
}

TEST(StretchCurvesTest, NonLinearTopEntryIsFullScaleForEveryPower) {
    for (int power = 1; power <= 50; ++power) {
        BuildNonLinearTable(power);
        EXPECT_EQ(stretchTable[32767], 32767) << power;
        EXPECT_EQ(stretchTable[0], 0) << power;
    }
}

TEST(StretchCurvesTest, NormalRampEndsBelowFullScaleThenJumps) {
    BuildNormalTable(0, 255);
    EXPECT_EQ(stretchTable[32639], 32639);
    EXPECT_EQ(stretchTable[32640], 32767);
    BuildNormalTable(254, 255);  // the steepest ramp is capped
    EXPECT_EQ(stretchTable[32511], 0);
    EXPECT_EQ(stretchTable[32512], 0);
    EXPECT_EQ(stretchTable[32513], 255);
    EXPECT_EQ(stretchTable[32639], 32385);
}

TEST(StretchCurvesTest, SteppedGammaIsUsedAsItIs) {
    // Ten steps of 0.1 from 1.0 give a gamma a little above 2.0; the curve
    // takes that value, which moves some entries against an exact 2.0.
    double stepped = 1.0;
    for (int step = 0; step < 10; ++step) stepped = stepped + 0.1;
    ASSERT_NE(stepped, 2.0);
    BuildPowerTable(2.0);
    auto exact = stretchTable;
    BuildPowerTable(stepped);
    int differing = 0;
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i) differing += stretchTable[i] != exact[i];
    EXPECT_GT(differing, 0);
    EXPECT_EQ(stretchTable[32767], 32766);
}

}  // namespace
}  // namespace orvex

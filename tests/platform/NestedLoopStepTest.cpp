// A guiding loop's step run from nested event loops: only while the loop
// waits in its pump (never inside its own step), never again once the loop
// has ended, and always the innermost loop's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NestedLoopStep.h"

namespace orvex {
namespace {

TEST(NestedLoopStepTest, RunsOnlyARegisteredLoopWaitingInItsPump) {
    EXPECT_FALSE(NestedLoopStepWaiting());
    EXPECT_FALSE(RunNestedLoopStep());

    int steps = 0;
    bool nestedRanInside = true;
    {
        NestedLoopStep loop([&] {
            ++steps;
            // A box opened inside the loop's own step: no second step starts.
            if (steps == 1) nestedRanInside = RunNestedLoopStep();
            return steps < 3;
        });
        EXPECT_TRUE(loop.Run());
        EXPECT_FALSE(nestedRanInside);
        EXPECT_TRUE(NestedLoopStepWaiting());
        EXPECT_TRUE(RunNestedLoopStep());   // step 2, from a dialog's loop
        EXPECT_TRUE(RunNestedLoopStep());   // step 3: the loop has ended
        EXPECT_FALSE(NestedLoopStepWaiting());
        EXPECT_FALSE(RunNestedLoopStep());
        EXPECT_FALSE(loop.Run());
    }
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(NestedLoopStepWaiting());
}

TEST(NestedLoopStepTest, TheInnermostLoopStepsUntilItEnds) {
    std::vector<std::string> ran;
    NestedLoopStep outer([&] {
        ran.push_back("outer");
        return true;
    });
    {
        NestedLoopStep inner([&] {
            ran.push_back("inner");
            return true;
        });
        EXPECT_TRUE(RunNestedLoopStep());
    }
    EXPECT_TRUE(RunNestedLoopStep());
    EXPECT_EQ(ran, (std::vector<std::string>{"inner", "outer"}));
}

}  // namespace
}  // namespace orvex

// The pumping wait on the virtual clock: where it pumps, where it stops and
// what it reports.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/ScriptedUi.h"
#include "platform/WaitPumping.h"

namespace orvex {
namespace {

// One scenario for WaitPumping: the clock's start time, the deadline and step passed to the wait,
// an optional time at which a key press is scheduled, and the expected return value, the clock
// time afterwards and the clock times at which the UI was pumped.
struct Case {
    std::string name;
    std::int64_t startMs;
    std::int64_t deadlineMs;
    std::int64_t stepMs;
    std::optional<std::int64_t> keyAtMs;
    bool interrupted;
    std::int64_t endMs;
    std::vector<std::int64_t> pumpTimes;
};

// Traced from the cases: with a press at 250 and a step of 100, the pumps at 0, 100 and 200 miss
// it and the pump at 300 sees it, so the wait ends early and reports true. A press exactly at the
// deadline is never pumped. A deadline already behind the clock pumps nothing and leaves the clock
// alone. A zero step still advances 1 ms per pump.
const Case CASES[] = {
    {"runs to the deadline", 0, 1000, 250, std::nullopt, false, 1000, {0, 250, 500, 750}},
    {"a short last step", 0, 250, 100, std::nullopt, false, 250, {0, 100, 200}},
    {"a press between pumps is seen at the next", 0, 1000, 100, 250, true, 300, {0, 100, 200, 300}},
    {"a press at the start", 5000, 6000, 100, 5000, true, 5000, {5000}},
    {"a press at the deadline comes too late", 0, 300, 100, 300, false, 300, {0, 100, 200}},
    {"a deadline already past", 500, 400, 100, 0, false, 500, {}},
    {"a zero step still moves the clock", 0, 3, 0, std::nullopt, false, 3, {0, 1, 2}},
};

TEST(WaitPumpingTest, PumpsEveryStepUntilTheDeadlineOrAPress) {
    for (const Case& c : CASES) {
        VirtualClock clock;
        ScriptedUi ui;
        // Each case installs a fresh clock and UI as the program-wide ones and removes them at the
        // end of the iteration, because both are locals and would otherwise be left installed
        // after they are destroyed.
        SetProgramClock(&clock);
        SetUi(&ui);
        // The clock is moved to the case's start time before the press is scheduled, so the press
        // time is compared against the same clock.
        clock.Advance(c.startMs);
        if (c.keyAtMs) ui.ScheduleKeyPress(*c.keyAtMs);

        EXPECT_EQ(WaitPumping(c.deadlineMs, c.stepMs), c.interrupted) << c.name;
        EXPECT_EQ(clock.NowMs(), c.endMs) << c.name;
        EXPECT_EQ(ui.pumpTimes, c.pumpTimes) << c.name;

        SetUi(nullptr);
        SetProgramClock(nullptr);
    }
}

TEST(WaitPumpingTest, AMouseButtonEndsTheWaitToo) {
    VirtualClock clock;
    ScriptedUi ui;
    SetProgramClock(&clock);
    SetUi(&ui);
    // A right-button press at 1500 with a 1000 ms step is missed by the pumps at 0 and 1000 and
    // seen by the one at 2000, long before the 60000 deadline.
    ui.ScheduleMousePress(1500, MouseButton::Right);
    EXPECT_TRUE(WaitPumping(60000, 1000));
    EXPECT_EQ(clock.NowMs(), 2000);
    SetUi(nullptr);
    SetProgramClock(nullptr);
}

}  // namespace
}  // namespace orvex

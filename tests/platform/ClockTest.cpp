/*
 * Tests VirtualClock, whose time moves only through waits and Advance and drives a calendar set by
 * SetCalendarStart. It also checks AddMilliseconds carrying across days, months, years and leap
 * days, and that SteadyClock's WaitUntil never returns before its deadline.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace orvex {
namespace {

TEST(VirtualClockTest, WaitsMoveTimeToTheirDeadlineAndNeverBack) {
    VirtualClock c;
    c.WaitFor(30000);
    EXPECT_EQ(c.NowMs(), 30000);
    // A deadline already passed leaves the time unchanged.
    c.WaitUntil(1000);  // already past
    EXPECT_EQ(c.NowMs(), 30000);
    c.Advance(5);
    EXPECT_EQ(c.NowMs(), 30005);
}

TEST(VirtualClockTest, CalendarFollowsTheClock) {
    VirtualClock c;
    // 600 ms after 23:59:59.50 is 00:00:00.10 on the first day of the next year.
    c.SetCalendarStart({2026, 12, 31, 23, 59, 59, 50});
    c.Advance(600);
    CalendarTime t = c.LocalTime();
    EXPECT_EQ(t.year, 2027);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.hundredths, 10);
}

TEST(CalendarTest, AddMillisecondsCarriesAcrossMonthsYearsAndLeapDays) {
    struct Case {
        CalendarTime from;
        std::int64_t ms;
        CalendarTime to;
    };
    const std::int64_t hour = 3'600'000;
    // The cases cover a leap year's 29 February, a non-leap year going to 1 March, a step back
    // across a year end, and one millisecond back borrowing down to hundredths.
    const Case cases[] = {
        {{2024, 2, 28, 21, 30, 0, 0}, 5 * hour, {2024, 2, 29, 2, 30, 0, 0}},
        {{2023, 2, 28, 21, 30, 0, 0}, 5 * hour, {2023, 3, 1, 2, 30, 0, 0}},
        {{2027, 1, 1, 1, 0, 0, 0}, -2 * hour, {2026, 12, 31, 23, 0, 0, 0}},
        {{2026, 3, 1, 0, 0, 0, 0}, -1, {2026, 2, 28, 23, 59, 59, 99}},
    };
    for (const Case& c : cases) {
        CalendarTime t = AddMilliseconds(c.from, c.ms);
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.hundredths),
                  std::tie(c.to.year, c.to.month, c.to.day, c.to.hour, c.to.minute, c.to.second, c.to.hundredths))
            << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.ms;
    }
}

TEST(SteadyClockTest, WaitUntilNeverReturnsEarly) {
    SteadyClock c;
    for (int i = 0; i < 5; ++i) {
        // A real clock: the deadline is 3 ms ahead, checked five times.
        std::int64_t deadline = c.NowMs() + 3;
        c.WaitUntil(deadline);
        EXPECT_GE(c.NowMs(), deadline);
    }
}

}  // namespace
}  // namespace orvex

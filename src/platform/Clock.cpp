/*
 * Provides the real clock (std::chrono steady_clock for counts and waits, system_clock for
 * calendar time), the virtual test clock whose waits move its counter straight to the deadline,
 * and Gregorian calendar arithmetic. The virtual clock's calendar time is its start plus its
 * elapsed milliseconds through AddMilliseconds. ProgramClock hands out whichever clock is
 * installed, which is a file-local SteadyClock until SetProgramClock replaces it.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace orvex {

std::int64_t SteadyClock::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// deadlineMs is read as milliseconds since steady_clock's epoch, the same scale NowMs returns, and
// the loop sleeps again after any early wake.
void SteadyClock::WaitUntil(std::int64_t deadlineMs) {
    using namespace std::chrono;
    // One sleep to the deadline: the kernel wakes the thread within its
    // timer slack (tens of microseconds), so spinning through the last
    // milliseconds would only burn a core (a fifth of one in a long
    // exposure's 10 ms slices) for nothing.
    const steady_clock::time_point deadline{milliseconds(deadlineMs)};
    while (steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

CalendarTime SteadyClock::LocalTime() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // Milliseconds within the current second, cut to hundredths below: 987 ms gives 98.
    auto sub = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r fills the caller's tm rather than a shared static one.
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(sub / 10)};
}

void VirtualClock::WaitUntil(std::int64_t deadlineMs) {
    // A deadline already passed leaves the counter alone, so NowMs never goes backwards.
    if (deadlineMs > nowMs_) nowMs_ = deadlineMs;
}

CalendarTime VirtualClock::LocalTime() { return AddMilliseconds(start_, nowMs_); }

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

SteadyClock steadyClock;
Clock* installedClock = &steadyClock;

}  // namespace

CalendarTime AddMilliseconds(const CalendarTime& t, std::int64_t ms) {
    std::int64_t dayMs = 86'400'000;
    // Milliseconds since the start of t's day plus ms; the sum may be negative or span many days.
    std::int64_t ofDay = ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.hundredths * 10LL + ms;
    // Rounds down, not toward zero: ofDay = -1 gives days = -1, and the next line makes ofDay
    // 86'399'999, which is 23:59:59.99 of the day before.
    std::int64_t days = ofDay >= 0 ? ofDay / dayMs : -((-ofDay + dayMs - 1) / dayMs);
    ofDay -= days * dayMs;

    CalendarTime r = t;
    r.hundredths = static_cast<int>(ofDay % 1000 / 10);
    r.second = static_cast<int>(ofDay / 1000 % 60);
    r.minute = static_cast<int>(ofDay / 60'000 % 60);
    r.hour = static_cast<int>(ofDay / 3'600'000);
    // Carries one day at a time through month lengths: 2024-02-28 plus 2 days gives 29 February (a
    // leap year), then 1 March.
    for (; days > 0; --days) {
        if (++r.day > DaysInMonth(r.year, r.month)) {
            r.day = 1;
            if (++r.month > 12) { r.month = 1; ++r.year; }
        }
    }
    for (; days < 0; ++days) {
        if (--r.day < 1) {
            if (--r.month < 1) { r.month = 12; --r.year; }
            // The day takes the length of the month just entered, after December of the year
            // before when January wraps.
            r.day = DaysInMonth(r.year, r.month);
        }
    }
    return r;
}

Clock& ProgramClock() { return *installedClock; }
// nullptr puts the file-local SteadyClock back.
void SetProgramClock(Clock* instance) { installedClock = instance ? instance : &steadyClock; }

}  // namespace orvex

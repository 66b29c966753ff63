#pragma once
// Millisecond clock, waits and calendar time. The program keeps UT as local
// time plus an explicit offset (the settings' timeDifferenceToUt); nothing
// here reads or sets the process-wide TZ.

#include <cstdint>

namespace orvex {

// A broken-down calendar time, local to the observer.
struct CalendarTime {
    int year = 0;    // e.g. 2026
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int hundredths = 0;  // 0..99
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed start; never goes backwards.
    virtual std::int64_t NowMs() = 0;
    // Returns once NowMs() >= deadlineMs, never before.
    virtual void WaitUntil(std::int64_t deadlineMs) = 0;
    // The local calendar date and time.
    virtual CalendarTime LocalTime() = 0;

    void WaitFor(std::int64_t durationMs) { WaitUntil(NowMs() + durationMs); }
};

// The real clock: a steady millisecond counter. WaitUntil sleeps while more
// than a couple of milliseconds remain and yields for the last fraction, so
// it is punctual without holding a core at 100 %.
class SteadyClock final : public Clock {
public:
    std::int64_t NowMs() override;
    void WaitUntil(std::int64_t deadlineMs) override;
    CalendarTime LocalTime() override;
};

// Test clock: time moves only when told to, and a wait moves it to its
// deadline at once, so a 30-second exposure runs in microseconds.
class VirtualClock final : public Clock {
public:
    std::int64_t NowMs() override { return nowMs_; }
    void WaitUntil(std::int64_t deadlineMs) override;
    CalendarTime LocalTime() override;

    void Advance(std::int64_t ms) { nowMs_ += ms; }
    // The calendar time that NowMs() == 0 stands for.
    void SetCalendarStart(const CalendarTime& start) { start_ = start; }

private:
    std::int64_t nowMs_ = 0;
    CalendarTime start_{2026, 1, 1, 0, 0, 0, 0};
};

// The installed clock (a SteadyClock until another is installed).
Clock& ProgramClock();
// Installs `instance` (not owned); nullptr goes back to the steady clock.
void SetProgramClock(Clock* instance);

// The program's one wait: every wait of the logic goes through here, so a
// test's virtual clock jumps to the deadline. A loop that only re-reads the
// time would never end on the virtual clock, which moves only when waited on.
inline std::int64_t ProgramNowMs() { return ProgramClock().NowMs(); }
inline void ProgramWaitUntil(std::int64_t deadlineMs) { ProgramClock().WaitUntil(deadlineMs); }
inline void ProgramWaitFor(std::int64_t durationMs) { ProgramWaitUntil(ProgramNowMs() + durationMs); }

// Adds `ms` milliseconds to a calendar time, carrying into days, months
// and years (Gregorian calendar).
CalendarTime AddMilliseconds(const CalendarTime& t, std::int64_t ms);

}  // namespace orvex

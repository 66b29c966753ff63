#pragma once
// The wait of the long procedures (exposures, guiding, countdowns): the
// window stays alive because pending events are dispatched every few
// milliseconds, and a key or mouse-button press among them ends the wait.

#include <cstdint>

namespace orvex {

// Pumps the Ui's messages, then waits on the program clock until
// min(deadline, now + stepMs), over and over while the clock is before
// `deadlineMs`. Returns true as soon as a pump reports a key or
// mouse-button press; false when the deadline is reached (a deadline
// already past returns false at once, without pumping). A step below 1 ms
// is taken as 1 ms, so the wait always moves the clock on.
bool WaitPumping(std::int64_t deadlineMs, std::int64_t stepMs);

}  // namespace orvex

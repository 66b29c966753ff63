/*
 * Pumps the Ui between short clock waits until the deadline passes or a press is seen.
 */
#include "platform/WaitPumping.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/TransferWait.h"

namespace orvex {

bool WaitPumping(std::int64_t deadlineMs, std::int64_t stepMs) {
    const std::int64_t step = std::max<std::int64_t>(stepMs, 1);
    for (std::int64_t now = ProgramNowMs(); now < deadlineMs; now = ProgramNowMs()) {
        if (PumpUi().Interrupted()) return true;
        // Stopping at min(deadline, now + step) keeps the last slice from overshooting: with now
        // 995, step 20 and deadline 1000, it waits only to 1000.
        ProgramWaitUntil(std::min(deadlineMs, now + step));
    }
    return false;
}

}  // namespace orvex

/*
 * Waits for a device transfer in slices, repainting between them so the window stays alive, and
 * gives procedures the full message pump.
 */
#include "platform/TransferWait.h"

#include <algorithm>

#include "platform/Clock.h"

namespace orvex {
bool WaitForTransfer(std::int64_t deadlineMs, const std::function<bool(std::int64_t untilMs)>& waitSlice) {
    for (;;) {
        const std::int64_t now = ProgramNowMs();
        if (waitSlice(std::min(deadlineMs, now + TRANSFER_SLICE_MS))) return true;
        // The clock is read again after the slice, so a slice that ran to the deadline ends the
        // wait without one more pump.
        if (ProgramNowMs() >= deadlineMs) return false;
        ui().PumpPaintOnly();
    }
}

PumpResult PumpUi() { return ui().PumpMessages(); }

}  // namespace orvex

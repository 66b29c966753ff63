#include "platform/TransferWait.h"

#include <algorithm>

#include "platform/Clock.h"

namespace orvex {
namespace {

PumpResult keptPresses;

void Keep(const PumpResult& seen) {
    keptPresses.keyPressed |= seen.keyPressed;
    keptPresses.mouseButtonPressed |= seen.mouseButtonPressed;
    keptPresses.leftButtonPressed |= seen.leftButtonPressed;
}

}  // namespace

bool WaitForTransfer(std::int64_t deadlineMs, const std::function<bool(std::int64_t untilMs)>& waitSlice) {
    for (;;) {
        const std::int64_t now = ProgramNowMs();
        if (waitSlice(std::min(deadlineMs, now + TRANSFER_SLICE_MS))) return true;
        if (ProgramNowMs() >= deadlineMs) return false;
        Keep(ui().PumpMessages());
    }
}

PumpResult PumpUi() {
    PumpResult seen = ui().PumpMessages();
    Keep(seen);
    seen = keptPresses;
    keptPresses = PumpResult{};
    return seen;
}

void ResetTransferWait() { keptPresses = PumpResult{}; }

}  // namespace orvex

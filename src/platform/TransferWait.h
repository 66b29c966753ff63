#pragma once
// How a device transfer waits for its bytes. A transfer ends by its deadline,
// counted from its start, so a device that trickles its bytes cannot stretch
// it; and while it waits the window stays alive: the wait goes in slices of
// TRANSFER_SLICE_MS with the Ui's messages dispatched between them.
//
// A key or mouse-button press seen during a transfer does not end it (a frame
// being read is not thrown away for a click); it is kept, and the next
// PumpUi reports it, so the procedure waiting on the transfer still sees it.

#include <cstdint>
#include <functional>

#include "platform/Ui.h"

namespace orvex {

constexpr std::int64_t TRANSFER_SLICE_MS = 20;

// `waitSlice(untilMs)` waits for the transfer's bytes until `untilMs` on
// the program clock and says whether they are there; it returns earlier
// only when they are. WaitForTransfer calls it slice by slice, pumping the Ui
// between slices, until it says yes (true) or the clock reaches
// `deadlineMs` (false). The first call is made before any pump, so bytes
// already there cost no dispatch.
bool WaitForTransfer(std::int64_t deadlineMs, const std::function<bool(std::int64_t untilMs)>& waitSlice);

// ui().PumpMessages(), with the presses a transfer's wait kept since the
// last call added to what it reports. The program's procedures pump through
// here.
PumpResult PumpUi();

// Forgets presses kept by transfers (program reset).
void ResetTransferWait();

}  // namespace orvex

#pragma once
// How a device transfer waits for its bytes. A transfer ends by its deadline,
// counted from its start, so a device that trickles its bytes cannot stretch
// it; and while it waits the window stays alive: the wait goes in slices of
// TRANSFER_SLICE_MS with the windows repainted between them. The user's
// input is held back meanwhile (Ui::PumpPaintOnly): a click must neither
// throw away a frame being read nor start another command in the middle of
// a transfer; the procedure's next pump sees it.

#include <cstdint>
#include <functional>

#include "platform/Ui.h"

namespace orvex {

constexpr std::int64_t TRANSFER_SLICE_MS = 20;

// `waitSlice(untilMs)` waits for the transfer's bytes until `untilMs` on
// the program clock and says whether they are there; it returns earlier
// only when they are. WaitForTransfer calls it slice by slice, pumping the Ui
// (paint only) between slices, until it says yes (true) or the clock reaches
// `deadlineMs` (false). The first call is made before any pump, so bytes
// already there cost no dispatch.
bool WaitForTransfer(std::int64_t deadlineMs, const std::function<bool(std::int64_t untilMs)>& waitSlice);

// ui().PumpMessages(): the program's procedures pump through here, and see
// the presses a transfer's wait held back.
PumpResult PumpUi();

}  // namespace orvex

#pragma once
// The sequencer's message pumps. While it exposes, counts down or pauses,
// the camera command keeps the windows alive by dispatching their pending
// messages between short waits on the program clock; a key or mouse-button
// press among those messages cancels the exposure in progress. The message
// that cancels is dispatched all the same.

#include <cstdint>

namespace orvex {

// How long a pumped wait sleeps between two dispatches.
constexpr std::int64_t PUMP_SLICE_MS = 10;

// Dispatches the pending window messages. A key or mouse-button press among
// them, or one DispatchPending kept, cancels the exposure in progress:
// numberOfExposures = 1, cancelled set, continuousActive and continuousMode
// cleared, guidingFrameActive and guideFrameDisplay cleared, one beep,
// ResetFocusWindow, the Guiding Info window closed when self-guiding was on,
// and selfGuidingActive, toggleGuideFrame and matchingDark cleared.
// Returns true when it cancelled: the caller ends its running wait at once.
bool PumpMessages();

// Dispatches the pending window messages without acting on a press: a press
// seen is kept (sequencer.pressPending) for the next PumpMessages, which
// cancels for it. The timed loop's plain dispatches go through here.
void DispatchPending();

// Dispatches messages for `seconds` seconds. A key or mouse-button press
// (or a kept one) ends the wait early, clears guidingFrameActive and beeps;
// returns true then, false when the time ran out.
bool PumpFor(int seconds);

// Waits until `deadlineMs`, running PumpMessages every PUMP_SLICE_MS; a
// cancel ends the wait at once. Returns true when it cancelled.
bool PumpMessagesUntil(std::int64_t deadlineMs);

}  // namespace orvex

#pragma once
// The self-guiding frame: a 128 x 128 window of the main camera read from
// one field while the other keeps integrating the long exposure. Its time
// is readout.selfGuideMs; the wait does not dispatch window messages.

#include <cstdint>
#include <span>

#include "camera/UsbLink.h"

namespace orvex {

// KeepSensorClean; for a second or more, wait selfGuideMs out; read the
// focus window into `window` from field 1 once the sequencer has swapped
// fields at half time (midExposureToggled), else from field 2, camera-timed
// or immediate by selfGuideMs; then StretchGuidingWindow. Leaves
// readout.readFlags at the field it read. A failed read leaves the window
// as it was and is told.
LinkResult SelfGuideExposure(std::span<std::uint16_t> window);

// Brightens a guiding window (16384 words) the way the focus display would
// stretch it: by 16, 8, 4 or 2 for display.focusStretchPower 12, 13, 14 or
// 15, saturating at 65535. Left as it is when display.displayStretch is on
// (the display stretches it itself) and for every other power.
void StretchGuidingWindow(std::uint16_t* window);

// The factor StretchGuidingWindow applies for a focusStretchPower.
std::int32_t FocusStretchFactor(std::int32_t focusStretchPower);

}  // namespace orvex

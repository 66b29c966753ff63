#pragma once
// When the last exposure started and ended, as the exposure sequencer stamps
// them. The automatic FITS save turns them into the DATE-OBS and TIME-OBS
// cards (files/AutoSave.h).

#include "platform/Clock.h"

namespace orvex {

// Local calendar time at the start of the exposure (re-stamped for every
// frame of a continuous run).
extern CalendarTime exposureStartStamp;
// Local calendar time at which the frame was finished.
extern CalendarTime exposureEndTime;

// Back to the start-up values: both unset (all fields 0), which the
// automatic save takes as "never exposed".
void ResetExposureStamps();

}  // namespace orvex

#pragma once
// The observer's time zone. UT = local time + settings.timeDifferenceToUt
// hours. The offset is applied explicitly where a UT time is needed (the
// FITS time stamps call LocalToUt); the process-wide TZ is never set, so
// nothing else in the process sees the zone change underfoot.
//
// After every successful settings read or write the zone is "set": the text
// a TZ variable would have received, "TZ=GMT" + the hours in decimal, is
// recorded here and reported by TimeZoneText().

#include <string>

#include "platform/Clock.h"

namespace orvex {

// Records the zone text from the current settings.timeDifferenceToUt.
void ApplyTimeZone();

// "TZ=GMT" + hours as last applied ("TZ=GMT3", "TZ=GMT-2"); "" before the
// first ApplyTimeZone() after start-up or ResetTimeZone().
std::string TimeZoneText();

// Back to the start-up state (no zone applied yet); for tests.
void ResetTimeZone();

// `local` + settings.timeDifferenceToUt hours, carried across days, months
// and years.
CalendarTime LocalToUt(const CalendarTime& local);

}  // namespace orvex

/*
 * Holds the last exposure's start and end stamps; a reset zeroes both, which the automatic save
 * reads as never exposed.
 */
#include "files/ExposureStamps.h"

namespace orvex {

CalendarTime exposureStartStamp{};
CalendarTime exposureEndTime{};

void ResetExposureStamps() {
    exposureStartStamp = CalendarTime{};
    exposureEndTime = CalendarTime{};
}

}  // namespace orvex

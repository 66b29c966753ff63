#pragma once
// The 128 x 128 window exposures of the main camera taken with the main
// exposure settings: the focus mode's frame with its peak value, and the
// guiding frame of training and guiding. Both work out exposure.exposureMs
// from the unit and value first (WindowUnitMs) and leave readout.readFlags
// as the sequencer last set it. The waits do not dispatch window messages.

#include <cstdint>
#include <span>

#include "camera/UsbLink.h"

namespace orvex {

// One focus-mode exposure into `window` (16384 words or more):
// StartMainExposure; for more than a second, keep the sensor clean until the
// time is up; ReadFocusWindow. Sets and returns exposure.focusMaxValue, the
// window's peak (FocusPeak). A failed read keeps the window and the peak as
// they were.
std::int32_t FocusExposure(std::span<std::uint16_t> window);

// The peak of a focus window (16384 words, stride 128): over rows 12..125,
// columns 5..125, rows outer, a pixel becomes the peak when it is above the
// peak so far and so is the pixel directly above it. A lone bright pixel
// (a hot pixel or a cosmic ray) thus never counts.
std::int32_t FocusPeak(const std::uint16_t* window);

// One guiding-frame exposure into `window`: StartMainExposure; for 500 ms
// or more, wait the exposure out (no clears meanwhile); ReadFocusWindow.
// From 500 to 1000 ms the camera waits as well, so the frame integrates
// about twice as long. A failed read leaves the window as it was and is
// told.
LinkResult GuidingWindowExposure(std::span<std::uint16_t> window);

}  // namespace orvex

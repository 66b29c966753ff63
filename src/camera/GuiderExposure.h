#pragma once
// One exposure of the guide camera into guideCamera.guiderImage: flush,
// wait, read, then the calibration the guide camera dialog asked for (dark
// subtraction, hot-pixel filter, gain). The wait does not dispatch window
// messages. Frames are 290 rows of 500 words (GUIDER_STRIDE).

#include <cstdint>
#include <span>

#include "camera/UsbLink.h"

namespace orvex {

// guiderExposureMs = guiderExposureValue x GuiderUnitMs(unit); FlushGuider;
// wait guiderExposureMs from the end of the flush; ReadGuider; then
// SubtractGuiderDark (when guiderDarkSubtract is on and guiderDarkInhibit
// off), FilterGuiderHotPixels (when guiderHotPixelFilter is on) and
// ApplyGuiderGain, in that order. A failed read leaves guiderImage as it was
// and is told.
LinkResult GuiderExposure();

// Reads the whole guide frame and throws it away, then clears the guide
// camera twice with CLEAR_FULL: a fresh exposure starts when it returns.
void FlushGuider();

// Reads the whole guide frame (145000 bytes) into guiderImage: byte i
// becomes the high byte of word i, whose low byte is 0; a failed read leaves
// it as it was.
LinkResult ReadGuider();

// ReadGuider into a frame of the caller's (the INDI driver's) instead of
// guiderImage: 145000 words, as far as `frame` holds them. A failed read
// leaves it as it was.
LinkResult ReadGuiderInto(std::span<std::uint16_t> frame);

// The conversion step of ReadGuider.
void LayGuiderReply(const std::uint8_t* reply, std::uint16_t* frame);

// frame word = frame word - dark word, or 0 when that is not positive.
void SubtractGuiderDark(std::uint16_t* frame, const std::uint16_t* dark);

// Replaces each pixel of rows 1..288, columns 1..498 that stands out from
// its 3 x 3 neighbourhood by the neighbourhood's median: a pixel further
// from the median than 0.6 of the neighbourhood's range (its minimum taken
// as at most 65000) is a hot or dead pixel. Works through `scratch` and
// copies the result back; the outermost rows and columns keep their values.
void FilterGuiderHotPixels(std::uint16_t* frame, std::uint16_t* scratch);

// Multiplies every word by GuiderGainFactor(gainIndex), saturating at
// 65535.
void ApplyGuiderGain(std::uint16_t* frame, std::int32_t gainIndex);

}  // namespace orvex

#pragma once
// What the main camera's exposure and readout primitives work from besides
// the exposure settings (camera/ExposureSettings.h): the self-guiding frame
// time, the fields the next read takes, the focus and guiding window's
// corner, and whether the sequencer has made its half-time field swap. None
// of it is saved. Code outside camera/ reads the fields and changes them
// only through the functions below.

#include <cstdint>

#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"

namespace orvex {

// Reads governed by this many milliseconds or fewer are timed by the camera
// (CMD_READ_TIMED with the time as delay); longer ones are waited out by
// the program and read at once (CMD_READ).
constexpr std::int32_t CAMERA_TIMED_LIMIT_MS = 1000;

struct ReadoutState {
    // Self-guiding frames: the unit ('q', 'h', 't'; any other letter counts
    // as seconds), the count, and the milliseconds the sequencer works out.
    char selfGuideUnit = UNIT_SECONDS;
    std::int32_t selfGuideValue = 0;
    std::int32_t selfGuideMs = 0;

    // Fields of the next main-camera read. The sequencer sets it; focus and
    // training exposures read whatever it last chose.
    std::uint8_t readFlags = READ_FIELDS_BOTH;
    // Top-left corner of the 128 x 128 focus and guiding window the camera
    // reads; focus mode and guiding place it.
    std::int32_t guidingFrameLeft = 184;
    std::int32_t guidingFrameTop = 65;
    // Set by the sequencer when it has read field 1 at half time.
    std::int32_t midExposureToggled = 0;
};

extern ReadoutState readout;

// Back to the start-up values.
void ResetReadoutState();

// The fields (READ_FIELD_1, READ_FIELD_2 or READ_FIELDS_BOTH) the next
// main-camera reads take.
void SetReadFields(std::uint8_t readFlags);

// Whether the half-time field swap of the exposure in hand has been made
// (midExposureToggled).
void SetFieldsSwapped(bool swapped);

// The self-guiding frame time as the camera dialog chose it (unit letter and
// count), and the milliseconds the sequencer works out from it for a run.
void SetSelfGuideExposure(char unit, std::int32_t value);
void SetSelfGuideMs(std::int32_t ms);

// Puts the 128 x 128 focus and guiding window's top-left corner at
// (left, top) on the sensor; ResetGuidingWindow puts it back at its
// start-up place (184, 65).
void PlaceGuidingWindow(std::int32_t left, std::int32_t top);
void ResetGuidingWindow();

// Milliseconds one count stands for in the focus, guiding-window and
// self-guiding exposures: 1 for 'q', 10 for 'h', 100 for 't' and 1000 for
// any other letter (minutes included: the focus mode never runs in them).
std::int32_t WindowUnitMs(char unit);

// value x unitMs, held within the 32-bit range (a huge count must not wrap
// round to a short or negative time).
std::int32_t CountTimesUnit(std::int32_t value, std::int32_t unitMs);

}  // namespace orvex

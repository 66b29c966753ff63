#pragma once
// Starting, keeping clean and reading the main camera. A read fills the
// frame its caller gives it and takes the fields of readout.readFlags.
//
// Timing: a read governed by CAMERA_TIMED_LIMIT_MS or less is CMD_READ_TIMED
// with that time as its delay, so the camera waits before it reads; a
// longer one is CMD_READ, sent after the caller has waited the exposure out
// itself. Transfer failures are reported by the link; a read that failed
// leaves its target as it was and tells the caller.

#include <cstdint>
#include <span>

#include "camera/CommandBlock.h"
#include "camera/UsbLink.h"

namespace orvex {

constexpr int FOCUS_WINDOW_WORDS = FOCUS_WINDOW_SIZE * FOCUS_WINDOW_SIZE;  // 16384
// Zero words before and after the 500 camera pixels of a 512-word row.
constexpr int FRAME_MARGIN_WORDS = 6;

// Clears the main sensor with CLEAR_PARTIAL, then CLEAR_FULL. The exposure
// starts when it returns.
void StartMainExposure();

// CLEAR_PARTIAL of the main sensor: empties its readout register while the
// exposure goes on.
void KeepSensorClean();

// Sends KeepSensorClean again and again until the clock reaches
// `deadlineMs`, one a millisecond: the camera takes one request per USB
// frame, so a faster stream would only queue clears ahead of the read.
void KeepSensorCleanUntil(std::int64_t deadlineMs);

// Reads `window` of the main camera with readout.readFlags into
// replyBuffer, camera-timed or immediate as `governingMs` demands.
LinkResult ReadMainWindow(const ReadWindow& window, std::int32_t governingMs);

// Reads the full frame (governed by exposure.exposureMs) and lays it into
// `frame`: 290 rows of 512 words (IMAGE_WORDS), each 6 zero words, the
// row's 500 pixels and 6 zero words; a frame too small for that takes the
// whole rows that fit. A failed read leaves `frame` as it was.
LinkResult ReadMainFrame(std::span<std::uint16_t> frame);

// Reads `window` of the main camera with readout.readFlags, timed as
// ReadMainWindow, and fills `pixels` with its width x height pixels row after
// row (a buffer too small for the window is filled as far as it goes). A
// failed read leaves `pixels` as it was. For callers that keep their own
// frame (the INDI driver) rather than the image store's.
LinkResult ReadMainWindowInto(const ReadWindow& window, std::int32_t governingMs, std::span<std::uint16_t> pixels);

// The assembly step of ReadMainFrame: `reply` holds 290 rows of 500
// little-endian pixels; `target` receives 290 rows of 512 words (as many
// whole rows as it holds).
void AssembleFullFrame(const std::uint8_t* reply, std::span<std::uint16_t> target);

// Reads the 128 x 128 window whose corner is readout.guidingFrameLeft,
// guidingFrameTop (governed by exposure.exposureMs) and copies its 16384
// pixels unchanged to the start of `window` (stride 128), through
// ReadMainWindowInto. A window partly off the sensor is asked for as it is.
// A failed read leaves `window` as it was.
LinkResult ReadFocusWindow(std::span<std::uint16_t> window);

// The focus window read with its timing governed by `governingMs`.
LinkResult ReadFocusWindowGovernedBy(std::int32_t governingMs, std::span<std::uint16_t> window);

}  // namespace orvex

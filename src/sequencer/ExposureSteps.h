#pragma once
// The named steps of the camera command, shared by the files
// that carry them out: CameraCommand.cpp (before and after the exposures),
// ExposureSeries.cpp (the continuous and series loops, the read),
// ExposureTiming.cpp (the countdown, the timed exposure with its half-time
// field swap, the pause between continuous frames). Each step takes the run
// state it works on (the camera command passes `sequencer`) and reads the
// camera dialog's settings.
// Internal to the sequencer.

#include <cstdint>
#include <span>
#include <string>

#include "camera/UsbLink.h"
#include "sequencer/SequencerState.h"

namespace orvex {

// How a stage of the run ends.
enum class [[nodiscard]] RunFlow {
    GoOn,     // the next step follows
    CleanUp,  // straight to the clean-up: no picked star, or the star was lost
    EndNow,   // the command ends at once, without the clean-up: self-guiding did not start
};

// The continuous loop around the series loop, one exposure a
// pass, each read, processed and finished.
RunFlow RunExposures(SequencerState& run);

// The ten-second countdown with a beep a second.
void CountDownBeforeExposure();

// Times the exposure just started, on the camera or on the host
// by its unit, with the guiding steps and the half-time field swap.
// CleanUp when self-guiding lost its star.
RunFlow TimeExposure(SequencerState& run);

// The pause between continuous frames: delayBetweenExposures
// minutes in 16 steps of the progress bar; a cancel ends it at once.
void PauseBetweenExposures();

// The frame the camera command reads each exposure into, processes and
// finishes: the program's picture, images.mainImage. The one place the
// command names it; the steps take it as an argument.
std::span<std::uint16_t> CameraPicture();

// ReadMainFrame of the full frame into `frame` (a failed read leaves it as
// it was). The settings ask for hardware interrupts to be masked around it
// (disableInterrupts on a legacyOs); a program here cannot, and needs not:
// the masking is a no-op.
LinkResult ReadFullFrame(std::span<std::uint16_t> frame);

// A frame that could not be read ends the run after the pass in hand, as a
// cancel would but without its beep: the link has told the user why, the
// picture on screen stays, and no unread frame is processed or saved.
void EndRunWithoutFrame(SequencerState& run);

// `caption` + " (Left - " + left + ")".
std::string CaptionWithLeft(const std::string& caption, std::int32_t left);

// The progress window's caption and bar at 0, the window not shown yet.
void PrepareProgressWindow(const std::string& caption);
// Shows the progress window with progress.caption.
void ShowProgressWindow();

}  // namespace orvex

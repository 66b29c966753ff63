#pragma once
// The progress window shared by processing and the exposure sequencer: one
// modeless bar of range 0..256 under a caption. The caption and the bar
// position are kept here so that every user of the window sees the same two
// values.

#include <string>

namespace orvex {

constexpr int PROGRESS_CAPTION_CHARS = 31;
constexpr int PROGRESS_FULL_SCALE = 256;  // the bar's end

struct ProgressState {
    std::string caption;  // at most 31 characters
    int position = 0;
};

extern ProgressState progress;

// Back to the start-up values (no window).
void ResetProgressState();

// Sets the caption (cut to 31 characters) and opens the window at 0.
void OpenProgressWindow(const std::string& caption);
// Sets the position and moves the bar.
void SetProgressPosition(int position);
void CloseProgressWindow();

}  // namespace orvex

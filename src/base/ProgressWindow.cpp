/*
 * Keeps the shared caption and bar position in step with the Ui progress window: each call stores
 * its value before passing it to ui(), and closing leaves both values as they were.
 */
#include "base/ProgressWindow.h"

#include "platform/Ui.h"

namespace orvex {

ProgressState progress;

void ResetProgressState() { progress = ProgressState{}; }

void OpenProgressWindow(const std::string& caption) {
    // substr takes at most 31 characters and leaves shorter captions whole.
    progress.caption = caption.substr(0, PROGRESS_CAPTION_CHARS);
    progress.position = 0;
    ui().OpenProgress(progress.caption);
}

void SetProgressPosition(int position) {
    progress.position = position;
    ui().SetProgress(position);
}

void CloseProgressWindow() { ui().CloseProgress(); }

}  // namespace orvex

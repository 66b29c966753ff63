#include "base/ProgressWindow.h"

#include "platform/Ui.h"

namespace orvex {

std::string progressCaption;
int progressPosition = 0;

void OpenProgressWindow(const std::string& caption) {
    progressCaption = caption.substr(0, PROGRESS_CAPTION_CHARS);
    progressPosition = 0;
    ui().OpenProgress(progressCaption);
}

void SetProgressPosition(int position) {
    progressPosition = position;
    ui().SetProgress(position);
}

void CloseProgressWindow() { ui().CloseProgress(); }

}  // namespace orvex

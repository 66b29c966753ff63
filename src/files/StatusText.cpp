/*
 * Keeps one process-wide hook and forwards each status text to it; with no hook installed, the
 * text is dropped.
 */
#include "files/StatusText.h"

#include <utility>

namespace orvex {
namespace {
StatusTextHook statusTextHook;
}  // namespace

void SetStatusTextHook(StatusTextHook hook) { statusTextHook = std::move(hook); }

void ShowStatusText(const std::string& text) {
    if (statusTextHook) statusTextHook(text);
}

}  // namespace orvex

#pragma once
// A line for the main window's status bar, for commands that succeed
// without a box to show (Quick Save names the file it wrote). The main
// window installs the hook; without one the text goes nowhere.

#include <functional>
#include <string>

namespace orvex {

using StatusTextHook = std::function<void(const std::string&)>;

// Installs `hook` (an empty one removes it).
void SetStatusTextHook(StatusTextHook hook);

// Hands `text` to the installed hook, if any.
void ShowStatusText(const std::string& text);

}  // namespace orvex

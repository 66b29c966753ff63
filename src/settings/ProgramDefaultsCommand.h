#pragma once
// Set Program Defaults (121), around the dialog that edits the record.

#include <functional>

namespace orvex {

// Re-reads the settings file (a failed read shows "Unable to load INI
// file, please delete and try again" and writes the file from memory), runs
// `runDialog`, writes the file when it returns true ("Unable to save INI
// file, please check disk space" on failure), then brings the tool bar's
// telescope button in line with the record and repaints the main window.
void RunProgramDefaultsCommand(const std::function<bool()>& runDialog,
                               const std::function<void()>& applyTelescopeButtonRule);

}  // namespace orvex

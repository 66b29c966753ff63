#pragma once
// Adding lines to the end of a log file. A log grows while the program
// runs, so it is not rewritten through a temporary file as images and
// settings are: each call appends whole lines at once, and a crash loses
// at most the line being written.

#include <string>
#include <string_view>

namespace orvex {

// Appends `text` to the file at `path` (a path of this system), creating
// it when it is not there. False when it could not be opened or written.
bool AppendToFile(const std::string& path, std::string_view text);

}  // namespace orvex

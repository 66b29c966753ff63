#pragma once
// The processing history: 15 lines of what was done to the current image,
// written into every FITS file as HISTORY cards. A line is empty when its
// first character is NUL; new entries go into the first empty line.

#include <array>
#include <string>

namespace orvex {

constexpr int HISTORY_LINES = 15;
constexpr int HISTORY_LINE_CHARS = 40;  // including the terminating NUL

using HistoryLine = std::array<char, HISTORY_LINE_CHARS>;
extern std::array<HistoryLine, HISTORY_LINES> processingHistory;

// Empties all 15 lines.
void ClearHistory();

// Removes the last entry (Undo): at the first empty line i, line i - 1 is
// emptied. Nothing is removed when line 0 is empty or no line is empty.
void RemoveLastHistoryEntry();

// Appends one entry into the first empty line; the entry is dropped when
// all 15 lines are used. An entry built from pieces is passed whole (the
// caller joins them); it is cut to 39 characters so the line keeps its NUL.
void AppendHistory(const std::string& text);

// The text the Processing History command shows: line 0, then each next
// line while it holds more than one character, every line followed by
// " \n".
std::string ProcessingHistoryText();

}  // namespace orvex

#include "imaging/ProcessingHistory.h"

#include <cstring>

namespace orvex {

std::array<HistoryLine, HISTORY_LINES> processingHistory{};

void ClearHistory() {
    for (HistoryLine& line : processingHistory) line.fill('\0');
}

void RemoveLastHistoryEntry() {
    for (int i = 0; i < HISTORY_LINES; ++i) {
        if (processingHistory[i][0] != '\0') continue;
        if (i > 0) processingHistory[i - 1].fill('\0');
        return;
    }
}

void AppendHistory(const std::string& text) {
    for (HistoryLine& line : processingHistory) {
        if (line[0] != '\0') continue;
        line.fill('\0');
        text.copy(line.data(), HISTORY_LINE_CHARS - 1);
        return;
    }
}

std::string ProcessingHistoryText() {
    auto length = [](int i) { return strnlen(processingHistory[i].data(), HISTORY_LINE_CHARS); };
    std::string text;
    for (int i = 0;; ++i) {
        text.append(processingHistory[i].data(), length(i));
        text += " \n";
        if (i + 1 >= HISTORY_LINES || length(i + 1) <= 1) break;
    }
    return text;
}

}  // namespace orvex

#pragma once
// The small preference files beside the settings file hold "name=value"
// lines (LF or CR LF). Their readers share this walk over the lines.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace orvex {

// Calls apply(name, value) for each line of `text` that has an '='; other
// lines are skipped.
template <typename Apply>
void ForEachNameValue(std::string_view text, Apply apply) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) apply(line.substr(0, equals), line.substr(equals + 1));
    }
}

}  // namespace orvex

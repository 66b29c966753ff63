#pragma once
// printf-style text for the windows and the guide log, where each line is
// short: at most 255 characters are kept.

#include <cstdio>
#include <string>

namespace orvex {

template <typename... Values>
std::string FormatText(const char* format, Values... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace orvex

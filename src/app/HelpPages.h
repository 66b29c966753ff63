#pragma once
// Which page of the manual F1 opens: the page about the window that has the
// focus, known by its caption; the contents for the main window and any
// window the manual has no page of its own for.

#include <string_view>

namespace orvex {

constexpr std::string_view HELP_CONTENTS_PAGE = "index.html";

std::string_view HelpPageOfWindow(std::string_view caption);

}  // namespace orvex

/*
 * Sends the text of each message box to the driver's log as one line, and every box answers MB_OK.
 */
#include "DriverUi.h"

namespace orvex::indi {

std::string OneLine(const std::string& text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

int DriverUi::MessageBox(const std::string&, const std::string& text, BoxIcon) {
    log_(OneLine(text));
    return MB_OK;
}

}  // namespace orvex::indi

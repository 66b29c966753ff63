#pragma once
// How the user likes to look at pictures, kept beside the settings file in
// "c:\autosave\orvex_k7_view.ini" as name=value lines (the settings file
// itself has a fixed layout other programs read): the automatic screen
// stretch and the main window's size and place. None of it changes a
// picture or a file the program writes. Missing or unreadable values keep
// their defaults: no screen stretch, the window placed by the program.

#include <cstddef>
#include <string>

namespace orvex {

constexpr const char* VIEW_PREFERENCES_FILE = "c:\\autosave\\orvex_k7_view.ini";
constexpr std::size_t WINDOW_GEOMETRY_TEXT_LIMIT = 1024;

struct ViewPreferences {
    bool autoStretch = false;
    // The window system's own record of the main window's size and place,
    // as hexadecimal digits; empty until the window was first closed.
    std::string windowGeometry;
};

extern ViewPreferences viewPreferences;

void ResetViewPreferences();
// Reads the file; false (and the defaults) when there is none.
bool LoadViewPreferences();
// Writes the file; false when it could not be written.
bool SaveViewPreferences();

}  // namespace orvex

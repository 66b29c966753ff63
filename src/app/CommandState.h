#pragma once
// The enablers of the main window's commands: whether a menu item or tool
// button is enabled, checked and shown, from the program's state. The main
// frame asks whenever a menu opens, after every command and while the
// program idles.

namespace orvex {

struct CommandState {
    bool enabled = false;
    bool checked = false;
    bool shown = true;
    bool operator==(const CommandState&) const = default;
};

// The items that carry a check mark: Fit to window, Change to Vyra7
// Geometry, Pick Guide Star, False Colour Palette and Auto contrast.
bool HasCheckMark(int id);

// Command `id` now. A command is enabled only with a handler; Copy needs a
// picture in the main window (`hasPicture`), Undo an undo copy of the image
// now shown, and the three guiding and telescope commands need telescope
// guiding set. Check marks show their view flag or the pick-guide-star
// mode. Of the two display-stretch buttons only the one a click would
// switch to is shown.
CommandState CommandStateOf(int id, bool hasPicture);

// The telescope button stands on the tool bar, last, while telescope
// guiding is set ('l' or 'b'); with 'n' it is absent.
bool TelescopeButtonShown();

}  // namespace orvex

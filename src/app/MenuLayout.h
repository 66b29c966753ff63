#pragma once
// The main window's menus, tool bar and hint texts as data. The Qt frame
// builds its menu bar and tool bar from these tables; tests compare the real
// menus against them.

#include <string_view>
#include <vector>

namespace orvex {

// One entry of a drop-down menu: a command item, or a separator (id 0).
struct MenuItem {
    int id = 0;
    std::string_view text;
    bool greyed = false;  // created greyed
    bool IsSeparator() const { return id == 0; }
};

// One entry of the menu bar: a drop-down menu (commandId 0, items listed) or
// a command item on the bar itself (commandId set, no items).
struct MenuBarEntry {
    std::string_view text;
    int commandId = 0;
    std::vector<MenuItem> items;
};

// The menu bar "ORVEX_K7", left to right.
const std::vector<MenuBarEntry>& MainMenuLayout();

// The second menu resource, "Pop-up" (resource 1).
constexpr std::string_view POPUP_MENU_TITLE = "Pop-up";
const std::vector<MenuItem>& PopupMenuLayout();

// One place on the tool bar: a button (bitmap and command id) or blank space
// of `separatorWidth` pixels.
struct ToolBarEntry {
    int bitmapId = 0;
    int commandId = 0;
    int separatorWidth = 0;
    std::string_view name;  // what the button is, shown as its tool tip
    bool IsSeparator() const { return commandId == 0; }
};

// The tool bar left to right. Both display-stretch buttons (1901 and 1902)
// are listed; only the one for the current state is shown. The telescope
// button is not listed: it goes last, and only when telescope guiding is set.
const std::vector<ToolBarEntry>& ToolBarLayout();
const ToolBarEntry& TelescopeToolBarEntry();

// The status-bar hint of a command, or "" when it has none.
std::string_view HintText(int commandId);

}  // namespace orvex

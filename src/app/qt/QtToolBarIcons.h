#pragma once
// The tool-bar pictures and the program icon, drawn in code so that the
// program carries no image files. Keyed by the tool bar's bitmap ids.

#include <QIcon>

namespace orvex {

constexpr int TOOL_ICON_SIZE = 20;

// The picture for bitmap `bitmapId`; a plain question mark for an id
// without one.
QIcon ToolBarIcon(int bitmapId);

// The program icon "ORVEX_K7".
QIcon ProgramIcon();

}  // namespace orvex

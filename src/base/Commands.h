#pragma once
// The command table of the main window: every menu item, tool-bar button and
// accelerator arrives as one of these numbered commands. Each id routes to
// exactly one handler; the features register theirs at start-up. A command
// without a handler is shown greyed, so nothing on screen is a dead control.

#include <functional>

namespace orvex {

// File menu.
constexpr int CM_OPEN = 24332;
constexpr int CM_SAVE = 24333;
constexpr int CM_SAVE_TIFF = 24334;
constexpr int CM_SAVE_FITS = 24335;
constexpr int CM_QUICK_SAVE_FITS = 24336;
constexpr int CM_DELETE_FILE = 13;
constexpr int CM_EDIT_AUTOSAVE_FITS_TEXT = 19;
constexpr int CM_SELECT_DARK_FRAME = 104;
constexpr int CM_SELECT_AUTO_FLAT = 122;
constexpr int CM_PROGRAM_DEFAULTS = 121;
constexpr int CM_CAMERA_INTERFACE = 12;
constexpr int CM_GUIDE_CAMERA_INTERFACE = 27;
constexpr int CM_PICK_GUIDE_STAR = 21;
constexpr int CM_FOCUS_FRAME_CENTRE = 25;
constexpr int CM_DEFAULT_FOCUS_FRAME_CENTRE = 26;
constexpr int CM_START_AUTO_GUIDING = 22;
constexpr int CM_TRAIN_AUTO_GUIDING = 23;
constexpr int CM_TELESCOPE_CONTROL = 24;
constexpr int CM_PRINT_SETUP = 114;
constexpr int CM_PRINT = 116;
constexpr int CM_EXIT = 24310;

// Edit menu.
constexpr int CM_UNDO = 9;
constexpr int CM_COPY = 25000;

// View menu.
constexpr int CM_FIT_TO_WINDOW = 301;
constexpr int CM_VYRA7_GEOMETRY = 303;
constexpr int CM_FALSE_COLOUR = 118;
constexpr int CM_AUTO_CONTRAST = 119;
constexpr int CM_MAX_PALETTE_STRETCH = 723;
constexpr int CM_MIRROR = 302;
constexpr int CM_PHOTOMETRY = 14;
constexpr int CM_INTENSITY_PLOT_3D = 15;
constexpr int CM_ROW_PLOT = 16;
constexpr int CM_PROCESSING_HISTORY = 17;
constexpr int CM_FITS_DETAILS = 20;
// The view's screen stretch and zoom (View menu; the stretch on the tool bar too).
constexpr int CM_AUTO_STRETCH = 1920;
constexpr int CM_ZOOM_IN = 1921;
constexpr int CM_ZOOM_OUT = 1922;
constexpr int CM_ZOOM_FIT = 1923;
constexpr int CM_ZOOM_1 = 1924;
constexpr int CM_ZOOM_2 = 1925;
constexpr int CM_ZOOM_4 = 1926;
constexpr int CM_ZOOM_HALF = 1927;

// Items on the menu bar itself.
constexpr int CM_LABEL = 8;
constexpr int CM_HISTOGRAM = 6;

// Contrast menu.
constexpr int CM_NORMAL_STRETCH = 1;
constexpr int CM_POWER_LAW_STRETCH = 2;
constexpr int CM_SINE_STRETCH = 101;
constexpr int CM_REMOVE_BACKGROUND = 120;
constexpr int CM_NON_LINEAR_STRETCH = 117;
constexpr int CM_LOG_STRETCH = 102;
constexpr int CM_ANTILOG_STRETCH = 103;
constexpr int CM_INVERT = 105;
constexpr int CM_APPLY_STRETCH_TABLE = 888;  // sent by the stretch dialogs

// Filters menu.
constexpr int CM_UNSHARP_MASK = 106;
constexpr int CM_HIGH_PASS_LOW_POWER = 107;
constexpr int CM_HIGH_PASS_HIGH_POWER = 108;
constexpr int CM_SMOOTHER_SHARPER = 109;
constexpr int CM_MEDIAN_FILTER = 3;
constexpr int CM_GAUSSIAN_SMOOTHER = 4;
constexpr int CM_WEIGHTED_MEAN_SMOOTHER = 5;
constexpr int CM_BAS_RELIEF = 7;
constexpr int CM_GRADIENT_FILTER = 18;

// Merging menu.
constexpr int CM_SUBTRACT_IMAGE = 110;
constexpr int CM_APPLY_FLAT_FIELD = 115;
constexpr int CM_MERGE = 111;
constexpr int CM_AVERAGE_WITH_FILE = 123;

// Help menu.
constexpr int CM_HELP = 112;
constexpr int CM_ABOUT = 113;

// The "Pop-up" menu resource.
constexpr int CM_POPUP_ITEM = 889;
constexpr int CM_START_GUIDER_GUIDING = 890;

// Tool buttons and the Stretch Display dialog.
constexpr int CM_USE_DISPLAY_STRETCH = 1901;
constexpr int CM_NO_DISPLAY_STRETCH = 1902;
constexpr int CM_TOGGLE_DISPLAY_STRETCH = 1906;
constexpr int CM_REFRESH_DISPLAY = 1907;
// Beyond the menus above: the guiding graph (View menu and the guiding windows).
constexpr int CM_GUIDING_GRAPH = 1910;
// The guiding assistant's window (View menu and the guiding windows).
constexpr int CM_GUIDING_ASSISTANT = 1911;

using CommandHandler = std::function<void()>;

// Routes `id` to `handler`, replacing any handler it had.
void RegisterCommand(int id, CommandHandler handler);
// Runs the handler of `id`; false when it has none.
bool DispatchCommand(int id);
bool HasCommandHandler(int id);
// Forgets every handler (tests start from an empty table).
void ClearCommandHandlers();

}  // namespace orvex

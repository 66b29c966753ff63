/*
 * Holds the menu bar, the pop-up menu, the tool bar and the hint texts as function-local static
 * tables. Each table is built on its first call and returned by reference, so callers may keep the
 * references for the rest of the program's life. Menu and tool-bar entries carry command ids from
 * the command table. A separator is a menu item with id 0, or a tool-bar entry with command id 0.
 */
#include "app/MenuLayout.h"

#include "base/Commands.h"

namespace orvex {
namespace {

// A value-initialised item has id 0, which IsSeparator reads as a separator; its text is empty and
// it is not greyed.
constexpr MenuItem SEPARATOR{};

}  // namespace

// Lists seven drop-down menus and two bare command items, Label and Histogram, from left to right.
// A bare item has a non-zero commandId and an empty item list.
const std::vector<MenuBarEntry>& MainMenuLayout() {
    // In each text, '&' marks the access letter and the part after a tab is the shortcut label;
    // this table binds no keys, it only holds text. The three guiding and telescope items are
    // created greyed (third field true), and CommandStateOf later enables them when telescope
    // guiding is set.
    static const std::vector<MenuBarEntry> menus{
        {"&File",
         0,
         {
             {CM_OPEN, "&Open...\tCTL+O"},
             {CM_SAVE, "&Save...\tCTL+S"},
             {CM_SAVE_TIFF, "Save as &Tiff file..."},
             {CM_SAVE_FITS, "S&ave as FITS file..."},
             {CM_QUICK_SAVE_FITS, "&Quick Save as FITS\tCTL+Q "},
             SEPARATOR,
             {CM_DELETE_FILE, "&Delete File..."},
             {CM_EDIT_AUTOSAVE_FITS_TEXT, "&Load/Edit AutoSave FITS text"},
             {CM_SELECT_DARK_FRAME, "Select Dark &Frame..."},
             {CM_SELECT_AUTO_FLAT, "Select Auto-Flat File..."},
             SEPARATOR,
             {CM_PROGRAM_DEFAULTS, "Set Program Defa&ults"},
             {CM_CAMERA_INTERFACE, "ORVEX K7 Camera &Interface\tCTL+Z"},
             {CM_GUIDE_CAMERA_INTERFACE, "AutoGuider Camera &Interface\tCTL+G"},
             {CM_PICK_GUIDE_STAR, "Pic&k Guide Star\tCTL+P"},
             {CM_FOCUS_FRAME_CENTRE, "Focus Frame Centre\tCTL+W"},
             {CM_DEFAULT_FOCUS_FRAME_CENTRE, "Default Focus Frame Centre"},
             SEPARATOR,
             {CM_START_AUTO_GUIDING, "Start Auto-Guiding", true},
             {CM_TRAIN_AUTO_GUIDING, "Train Auto-Guiding", true},
             {CM_TELESCOPE_CONTROL, "Telescope &Control", true},
             SEPARATOR,
             {CM_PRINT_SETUP, "P&rint setup..."},
             {CM_PRINT, "&Print..."},
             SEPARATOR,
             {CM_EXIT, "E&xit"},
         }},
        {"&Edit",
         0,
         {
             {CM_UNDO, "&Undo Last Filter\tCTL+U"},
             {CM_COPY, "&Copy\tShift+Ins"},
         }},
        {"&View",
         0,
         {
             {CM_FIT_TO_WINDOW, "&Fit to window"},
             {CM_VYRA7_GEOMETRY, "Change to Vyra7 &Geometry"},
             {CM_FALSE_COLOUR, "False Colour Pa&lette"},
             {CM_AUTO_CONTRAST, "&Auto contrast stretch image"},
             {CM_MAX_PALETTE_STRETCH, "Max Palette Stretch"},
             {CM_MIRROR, "&Mirror Image"},
             SEPARATOR,
             {CM_AUTO_STRETCH, "Automatic Screen S&tretch\tCTL+A"},
             {CM_ZOOM_IN, "Zoom In\tCTL++"},
             {CM_ZOOM_OUT, "Zoom Out\tCTL+-"},
             {CM_ZOOM_FIT, "Zoom to Window\tCTL+0"},
             {CM_ZOOM_1, "Actual Pixels 1:1\tCTL+1"},
             {CM_ZOOM_2, "Zoom 2x"},
             {CM_ZOOM_4, "Zoom 4x"},
             {CM_ZOOM_HALF, "Zoom 1/2"},
             SEPARATOR,
             {CM_PHOTOMETRY, "&Photometry of Image"},
             SEPARATOR,
             {CM_INTENSITY_PLOT_3D, "3-D &Intensity Plot"},
             {CM_ROW_PLOT, "Intensity Plot of Current R&ow"},
             SEPARATOR,
             {CM_PROCESSING_HISTORY, "Processing &History"},
             {CM_FITS_DETAILS, "&Show/Edit Current Image FITS details"},
             SEPARATOR,
             {CM_GUIDING_GRAPH, "Guiding &Graph"},
             {CM_GUIDING_ASSISTANT, "Guiding Assista&nt..."},
         }},
        {"&Label", CM_LABEL, {}},
        {"&Contrast",
         0,
         {
             {CM_NORMAL_STRETCH, "&Normal Stretch\tCTL+N"},
             {CM_POWER_LAW_STRETCH, "&Power Law Stretch"},
             {CM_SINE_STRETCH, "&Sine Law Stretch"},
             {CM_REMOVE_BACKGROUND, "&Remove Background "},
             {CM_NON_LINEAR_STRETCH, "N&on-Linear Stretch"},
             {CM_LOG_STRETCH, "&Logarithmic Stretch"},
             {CM_ANTILOG_STRETCH, "&Antilogarithmic Stretch"},
             {CM_INVERT, "&Invert image to Negative"},
         }},
        {"Filter&s ",
         0,
         {
             {CM_UNSHARP_MASK, "&Unsharp masking HPF"},
             {CM_HIGH_PASS_LOW_POWER, "&High Pass, Low Power"},
             {CM_HIGH_PASS_HIGH_POWER, "High Pass, High &Power"},
             {CM_SMOOTHER_SHARPER, "&Smoother/Sharper Filter"},
             SEPARATOR,
             {CM_MEDIAN_FILTER, "&Median Filter - Noise Reduction"},
             {CM_GAUSSIAN_SMOOTHER, "&Gaussian Smoother Filter"},
             {CM_WEIGHTED_MEAN_SMOOTHER, "Low Pass &Weighted Mean &Smoother"},
             SEPARATOR,
             {CM_BAS_RELIEF, "&Bas Relief Generator"},
             {CM_GRADIENT_FILTER, "Gradient &Filter"},
         }},
        {"&Merging",
         0,
         {
             {CM_SUBTRACT_IMAGE, "&Subtract Image (Dark Frame)"},
             {CM_APPLY_FLAT_FIELD, "Apply &Flat Field"},
             SEPARATOR,
             {CM_MERGE, "Merge two Images &together"},
             {CM_AVERAGE_WITH_FILE, "Average &with another Image file"},
         }},
        {"&Histogram", CM_HISTOGRAM, {}},
        {"Help",
         0,
         {
             {CM_HELP, "Help in using ORVEX_K7"},
             {CM_ABOUT, "About ORVEX_K7"},
         }},
    };
    return menus;
}

// Holds three items with no separators, two of them titled just "Item".
const std::vector<MenuItem>& PopupMenuLayout() {
    static const std::vector<MenuItem> items{
        {CM_APPLY_STRETCH_TABLE, "Item"},
        {CM_POPUP_ITEM, "Item"},
        {CM_START_GUIDER_GUIDING, "Start Guider Guiding"},
    };
    return items;
}

// Lists entries left to right. IsSeparator looks only at commandId, so a separator's bitmap id and
// name play no part in that test; its width here is 8 or 6 pixels.
const std::vector<ToolBarEntry>& ToolBarLayout() {
    // The fields are, in order: bitmap id, command id, separator width and tool-tip. For example,
    // {24333, CM_SAVE, 0, "Save"} is the Save button with bitmap 24333, and {0, 0, 8, {}} is an
    // 8-pixel gap.
    static const std::vector<ToolBarEntry> entries{
        {24333, CM_SAVE, 0, "Save"},
        {24336, CM_QUICK_SAVE_FITS, 0, "Save as FITS"},
        {24332, CM_OPEN, 0, "Open"},
        {0, 0, 8, {}},
        {1000, CM_CAMERA_INTERFACE, 0, "Camera interface"},
        {1001, CM_GUIDE_CAMERA_INTERFACE, 0, "AutoGuider camera interface"},
        {0, 0, 6, {}},
        {1002, CM_USE_DISPLAY_STRETCH, 0, "Use Display Stretch"},
        {1003, CM_NO_DISPLAY_STRETCH, 0, "Dont use Display Stretch"},
        {1904, CM_MAX_PALETTE_STRETCH, 0, "Max Palette Stretch"},
        {1920, CM_AUTO_STRETCH, 0, "Automatic Screen Stretch"},
        {0, 0, 8, {}},
        {121, CM_PROGRAM_DEFAULTS, 0, "Set Program Defaults"},
        {0, 0, 6, {}},
        {1903, CM_PHOTOMETRY, 0, "Photometry"},
        {0, 0, 6, {}},
        {1, CM_NORMAL_STRETCH, 0, "Normal Stretch"},
        {117, CM_NON_LINEAR_STRETCH, 0, "Non-Linear Stretch"},
        {2, CM_POWER_LAW_STRETCH, 0, "Power Law Stretch"},
        {120, CM_REMOVE_BACKGROUND, 0, "Remove Background"},
        {106, CM_UNSHARP_MASK, 0, "Unsharp masking"},
        {3, CM_MEDIAN_FILTER, 0, "Median Filter"},
        {0, 0, 6, {}},
        {110, CM_SUBTRACT_IMAGE, 0, "Subtract Image"},
        {115, CM_APPLY_FLAT_FIELD, 0, "Apply Flat Field"},
        {111, CM_MERGE, 0, "Merge"},
    };
    return entries;
}

// Kept out of ToolBarLayout so the frame can append it after Merge, the last listed entry, only
// while TelescopeButtonShown is true. Its bitmap id 24 is also the key of the telescope hint
// below.
const ToolBarEntry& TelescopeToolBarEntry() {
    static const ToolBarEntry entry{24, CM_TELESCOPE_CONTROL, 0, "Telescope Control"};
    return entry;
}

// Looks up the number by exact match. Any number that is not listed, including 0, yields the empty
// result.
std::string_view HintText(int commandId) {
    // The keys here are the numbers given as bitmapId in ToolBarLayout, not the CM_ ids. For
    // example, 1 is the Normal Stretch button's bitmap and 24332 is the Open button's.
    switch (commandId) {
        case 1: return "Adjust the Contrast manually. setting max and min values";
        case 2: return "Power Law contrast stretch";
        case 3: return "Median Filter - use to reduce electronic noise in image";
        case 12: return "AutoGuiderCamera Control";
        case 14: return "Photometry of image - caution, use with unstretched images ";
        case 24: return "Control a LX200 telescope or Autoguider port";
        case 27: return "Load the AutoGuider Camera Control Dialog";
        case 104: return "Select a file to be used as a dark frame for automatic processing";
        case 106: return "Apply an unsharp mask - good for enhancing planetary detail";
        case 110: return "Subtract a dark frame from currently displayed image";
        case 111: return "Merge current image with one already saved";
        case 115: return "Apply a flatfield to the currently displayed image";
        case 117: return "Apply a non-linear stretch - good for nebulae";
        case 120: return "Automatically make background black";
        case 121: return "View and change most program variables";
        case 122: return "Select a Flatfield frame to be used for automatic processing";
        case 723: return "Apply non-linear stretch to display only, data is not changed";
        case 1000: return "Main Vyra7 Camera Control";
        case 1001: return "AutoGuider Camera Control";
        case 1901: return "Use Display Stretch";
        case 1902: return "Dont use Display Stretch";
        case 1920: return "Show each picture with its sky dark grey and its stars white; the data are not changed";
        case 24332: return "Get an image from Disk";
        case 24333: return "Save Image in Raw data format";
        case 24335: return "Save Image as a FITs file";
        // The {} result is an empty view with a null data pointer, so it must not be passed where
        // a terminated C string is expected.
        default: return {};
    }
}

}  // namespace orvex

#pragma once
// Photometry of the current image: the PHOTOMETRY window records the sums of
// a square mask of raw mainImage pixels at an object, a comparison star and
// the sky background, and shows the magnitude difference between object and
// comparison. While it is open, pointer.photometryMode is on and the main
// window's clicks and pointer moves arrive here; the mask half-size r is
// pointer.starBoxRadius, which also limits where a click is accepted.
//
// The logic keeps all state; the window only shows PhotometryContents() and
// passes its button presses to the Photometry*Button functions.

#include <array>
#include <cstdint>
#include <string>

namespace orvex {

class ModelessWindow;

struct PhotometryState {
    char photometryPick = 'o';         // the next click records: 'o' object, 'c' comparison, else background
    std::int32_t backgroundPicked = 0; // Background was pressed since photometry started

    // The clicked pixel of each quantity and the sum of the mask there.
    std::int32_t objectX = 0, objectY = 0, objectSum = 0;
    std::int32_t comparisonX = 0, comparisonY = 0, comparisonSum = 0;
    std::int32_t backgroundX = 0, backgroundY = 0, backgroundSum = 0;

    // The last pointer position inside the image and the pixel there.
    std::int32_t cursorX = 0, cursorY = 0, cursorValue = 0;
};

extern PhotometryState photometry;

// Back to the program's start-up values (photometryPick 'o').
void ResetPhotometryState();

// The window the logic opens, redraws and closes (not owned); nullptr runs
// without one.
void SetPhotometryWindow(ModelessWindow* window);

// Control ids of the PHOTOMETRY window.
constexpr int ID_PH_FINISHED = 2;
constexpr int ID_PH_HELP = 9;
constexpr int ID_PH_OBJECT = 101;
constexpr int ID_PH_COMPARISON = 102;
constexpr int ID_PH_BACKGROUND = 103;
constexpr int ID_PH_OBJECT_X = 104;  // 104..109: x, y of object, comparison, background
constexpr int ID_PH_OBJECT_VALUE = 110;
constexpr int ID_PH_COMPARISON_VALUE = 111;
constexpr int ID_PH_BACKGROUND_VALUE = 112;
constexpr int ID_PH_MAGNITUDE = 113;
constexpr int ID_PH_MASK_5 = 114;
constexpr int ID_PH_MASK_7 = 115;
constexpr int ID_PH_MASK_9 = 116;
constexpr int ID_PH_MASK_SINGLE = 117;
constexpr int ID_PH_MASK_13 = 118;
constexpr int ID_PH_MASK_17 = 119;
constexpr int ID_PH_CURSOR_X = 1018;
constexpr int ID_PH_CURSOR_Y = 1019;
constexpr int ID_PH_CURSOR_VALUE = 1020;

constexpr int PHOTOMETRY_START_RADIUS = 4;  // 9 x 9 mask

// A mask button of the "Diameter of Mask" group and the r it selects, in the
// order the window shows them.
struct PhotometryMask {
    int buttonId;
    std::int32_t radius;
    const char* text;
};
extern const std::array<PhotometryMask, 6> PHOTOMETRY_MASKS;

constexpr const char* PHOTOMETRY_HELP_CAPTION = "HALVEX - Control Photometry";
constexpr const char* PHOTOMETRY_HELP_TEXT =
    "Select the value you wish to record when you next press the left mouse button";

// Command 14. Refuses with message 37 while merge or row-plot mode is on,
// 38 in Vyra7 geometry or fit to window, 39 when photometry is already on.
// Otherwise: r = 4, points, sums, cursor fields and backgroundPicked
// cleared, photometryMode on, the window opened, the cross-hair pointer.
void CmdPhotometry();

// A click at image pixel (x, y), already checked by the pointer code to lie
// r..511-r, r..289-r: the quantity photometryPick names gets the point and
// the sum of mainImage over rows y-r..y+r and columns x-r..x+r; the window is
// redrawn. Mask pixels outside the 512 x 290 frame are left out of the sum.
void RecordPhotometryPoint(int x, int y);

// A pointer move to (x, y): when 1 < x < 511 and 1 < y <= 288 the cursor
// fields take the point and its mainImage pixel and the window is redrawn;
// otherwise nothing changes.
void ShowPointerValue(int x, int y);

// Sum of the raw pixels of `image` (stride 512, 290 rows) in the square of
// half-size r round (x, y), leaving out pixels outside the frame.
std::int32_t MaskSum(const std::uint16_t* image, int x, int y, std::int32_t r);

// The window's buttons. Object (101), Comparison (102), Background (103;
// also sets backgroundPicked) choose what the next click records; any other
// id is ignored. Each redraws the window.
void PhotometryPickButton(int buttonId);
// A mask button (114..119): r becomes its value and the three points and
// sums are cleared (cursor fields and backgroundPicked stay); redraws.
void PhotometryMaskButton(int buttonId);
// Finished (2): photometry mode off, the arrow pointer back, the window
// closed and the main window repainted. Also what closing the window does.
void PhotometryFinished();
// Help (9): the help text in a box titled "HALVEX - Control Photometry".
void PhotometryHelp();

// What the window shows, computed from the state.
struct PhotometryContents {
    struct Edit {
        int id;
        std::string text;
    };
    std::array<Edit, 13> edits;  // 104..113, 1018..1020
    int checkedMaskButton = ID_PH_MASK_SINGLE;
    int checkedPickButton = ID_PH_OBJECT;

    // The text of edit `id`; "" for an id not in the window.
    const std::string& Text(int id) const;
};
PhotometryContents CurrentPhotometryContents();

// The magnitude difference edit: -2.5 log10((object - background) /
// (comparison - background)) with "%2.2f", or "" when either sum is 0 or
// not above the background sum.
std::string MagnitudeDifferenceText(std::int32_t objectSum, std::int32_t comparisonSum, std::int32_t backgroundSum);

}  // namespace orvex

// The photometry state, command 14, the clicks and pointer moves routed here
// by the pointer code, and the buttons of the PHOTOMETRY window.

#include "processing/Photometry.h"

#include <algorithm>

#include "base/Messages.h"
#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"

namespace orvex {

// The one state shared by clicks, pointer moves and window buttons. CurrentPhotometryContents
// reads it to fill the window.
PhotometryState photometry;

// The order is the window's button order. radius r gives a square 2r+1 pixels wide, e.g. "9
// Pixels" has r = 4, a 9 x 9 mask. Button ids are looked up here to set r, and r is looked up here
// to check a button.
const std::array<PhotometryMask, 6> PHOTOMETRY_MASKS = {{
    {ID_PH_MASK_SINGLE, 0, "Single Pixel"},
    {ID_PH_MASK_5, 2, "5 Pixels"},
    {ID_PH_MASK_7, 3, "7 Pixels"},
    {ID_PH_MASK_9, 4, "9 Pixels"},
    {ID_PH_MASK_13, 6, "13 Pixels"},
    {ID_PH_MASK_17, 8, "17 Pixels"},
}};

namespace {


// Set by SetPhotometryWindow. It may be null, so every use checks it first.
ModelessWindow* photometryWindow = nullptr;

void RedrawWindow() {
    if (photometryWindow) photometryWindow->Refresh();
}

void ClearMeasurements() {
    // Copying from a default-constructed state resets only the three points and sums.
    // photometryPick, backgroundPicked and the cursor fields keep their values.
    const PhotometryState cleared;
    photometry.objectX = cleared.objectX;
    photometry.objectY = cleared.objectY;
    photometry.objectSum = cleared.objectSum;
    photometry.comparisonX = cleared.comparisonX;
    photometry.comparisonY = cleared.comparisonY;
    photometry.comparisonSum = cleared.comparisonSum;
    photometry.backgroundX = cleared.backgroundX;
    photometry.backgroundY = cleared.backgroundY;
    photometry.backgroundSum = cleared.backgroundSum;
}

}  // namespace

// Unlike ClearMeasurements, this resets every field, including photometryPick back to 'o'.
void ResetPhotometryState() { photometry = PhotometryState{}; }

void SetPhotometryWindow(ModelessWindow* window) { photometryWindow = window; }

void CmdPhotometry() {
    // The checks run in this order and the first refusal wins. A refusal changes no state.
    if (pointer.mergeMode || pointer.rowPlotMode) {
        ShowMessage(MessageCode::PointerModesExclusive);
        return;
    }
    if (display.vyra7Geometry || display.fitToWindow) {
        ShowMessage(MessageCode::PhotometryGeometry);
        return;
    }
    if (pointer.photometryMode) {
        ShowMessage(MessageCode::AlreadyInPhotometry);
        return;
    }
    // r goes back to 4 on every start, so a mask chosen in an earlier session is not kept.
    // photometryPick is not reset.
    pointer.starBoxRadius = PHOTOMETRY_START_RADIUS;
    ClearMeasurements();
    photometry.cursorX = photometry.cursorY = photometry.cursorValue = 0;
    photometry.backgroundPicked = 0;
    pointer.photometryMode = 1;
    if (photometryWindow) photometryWindow->Open();
    ui().SetCursor(CursorShape::Cross);
}

std::int32_t MaskSum(const std::uint16_t* image, int x, int y, std::int32_t r) {
    // A negative r returns 0 without reading the image.
    if (r < 0) return 0;
    // Bounds in 64 bits so that no caller's coordinates can overflow them.
    const std::int64_t left = std::max<std::int64_t>(std::int64_t{x} - r, 0);
    // Clamping to the frame edges trims the square. Example: x = 3, y = 100, r = 4 gives columns
    // 0..7 and rows 96..104, so 72 pixels are summed instead of 81.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + r, IMAGE_STRIDE - 1);
    const std::int64_t top = std::max<std::int64_t>(std::int64_t{y} - r, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + r, IMAGE_ROWS - 1);
    // At most 17 x 17 pixels of 65535 sum to under 2^25: no overflow.
    std::int32_t sum = 0;
    for (std::int64_t row = top; row <= bottom; ++row)
        for (std::int64_t column = left; column <= right; ++column) sum += image[row * IMAGE_STRIDE + column];
    return sum;
}

void RecordPhotometryPoint(int x, int y) {
    // The sum uses whatever r is current at the moment of the click.
    const std::int32_t sum = MaskSum(images.mainImage.data(), x, y, pointer.starBoxRadius);
    switch (photometry.photometryPick) {
        case 'o':
            photometry.objectX = x;
            photometry.objectY = y;
            photometry.objectSum = sum;
            break;
        case 'c':
            photometry.comparisonX = x;
            photometry.comparisonY = y;
            photometry.comparisonSum = sum;
            break;
        // Any pick other than 'o' or 'c' is stored as the background.
        default:
            photometry.backgroundX = x;
            photometry.backgroundY = y;
            photometry.backgroundSum = sum;
            break;
    }
    RedrawWindow();
}

void ShowPointerValue(int x, int y) {
    // Accepts x from 2 to 510 and y from 2 to 288. A point outside that range leaves the last
    // accepted point on show, with no redraw.
    if (x <= 1 || x >= 511 || y <= 1 || y > 288) return;
    photometry.cursorX = x;
    photometry.cursorY = y;
    // This is a single raw pixel, not a mask sum.
    photometry.cursorValue = images.mainImage[y * IMAGE_STRIDE + x];
    RedrawWindow();
}

void PhotometryPickButton(int buttonId) {
    switch (buttonId) {
        case ID_PH_OBJECT: photometry.photometryPick = 'o'; break;
        case ID_PH_COMPARISON: photometry.photometryPick = 'c'; break;
        // backgroundPicked stays 1 until CmdPhotometry clears it. From then on the window shows
        // the measured background instead of the image's background level.
        case ID_PH_BACKGROUND:
            photometry.photometryPick = 'b';
            photometry.backgroundPicked = 1;
            break;
        // An unknown id returns before the redraw.
        default: return;
    }
    RedrawWindow();
}

void PhotometryMaskButton(int buttonId) {
    const auto mask = std::find_if(PHOTOMETRY_MASKS.begin(), PHOTOMETRY_MASKS.end(),
                                   [buttonId](const PhotometryMask& m) { return m.buttonId == buttonId; });
    // An id that is not in the table leaves r and the sums unchanged, and the window is not
    // redrawn.
    if (mask == PHOTOMETRY_MASKS.end()) return;
    pointer.starBoxRadius = mask->radius;
    // The sums are cleared because CurrentPhotometryContents would otherwise divide sums taken
    // with the old mask by the new mask's pixel count.
    ClearMeasurements();
    RedrawWindow();
}

void PhotometryFinished() {
    // The photometry values are kept after finishing. Only the mode, the pointer shape and the
    // window change.
    pointer.photometryMode = 0;
    ui().SetCursor(CursorShape::Arrow);
    if (photometryWindow) photometryWindow->Close();
    ui().RepaintMainWindow();
}

void PhotometryHelp() { ui().MessageBox(PHOTOMETRY_HELP_CAPTION, PHOTOMETRY_HELP_TEXT); }

}  // namespace orvex

// What the PHOTOMETRY window shows, formatted from the photometry state.

#include <cmath>
#include <cstdio>

#include "base/PointerModes.h"
#include "imaging/ImageStore.h"
#include "processing/Photometry.h"

namespace orvex {
namespace {

// Plain decimal text with no padding, e.g. -3 gives "-3".
std::string Integer(std::int32_t value) { return std::to_string(value); }

// "%7.0f" of a whole number: right-aligned in seven places.
std::string Value(std::int32_t value) {
    char text[32];
    // Going through double lets "%7.0f" pad the number, e.g. 1234 becomes "   1234".
    std::snprintf(text, sizeof text, "%7.0f", static_cast<double>(value));
    return text;
}

int CheckedMaskButton(std::int32_t r) {
    for (const PhotometryMask& mask : PHOTOMETRY_MASKS)
        if (mask.radius == r) return mask.buttonId;
    // An r that matches no button falls back to checking Single Pixel.
    return ID_PH_MASK_SINGLE;
}

int CheckedPickButton(char pick) {
    if (pick == 'o') return ID_PH_OBJECT;
    if (pick == 'c') return ID_PH_COMPARISON;
    // Any pick other than 'o' or 'c' checks Background, matching the way RecordPhotometryPoint
    // stores such a pick.
    return ID_PH_BACKGROUND;
}

}  // namespace

std::string MagnitudeDifferenceText(std::int32_t objectSum, std::int32_t comparisonSum, std::int32_t backgroundSum) {
    // A sum of 0 is what ClearMeasurements leaves, so an unrecorded point gives an empty field.
    // Example: object 5000, comparison 2000, background 1000 gives a = 4000 and b = 1000. The
    // ratio is 4, and -2.5 log10(4) = -1.505, shown as "-1.51".
    if (objectSum == 0 || comparisonSum == 0 || objectSum <= backgroundSum || comparisonSum <= backgroundSum) return {};
    // Both differences are positive; in 64 bits they cannot overflow.
    const float a = static_cast<float>(std::int64_t{objectSum} - backgroundSum);
    const float b = static_cast<float>(std::int64_t{comparisonSum} - backgroundSum);
    const float magnitude = static_cast<float>(-2.5 * std::log10(static_cast<double>(a / b)));
    char text[32];
    std::snprintf(text, sizeof text, "%2.2f", static_cast<double>(magnitude));
    return text;
}

const std::string& PhotometryContents::Text(int id) const {
    // The empty string is static so that the reference returned for an unknown id stays valid
    // after the call.
    static const std::string none;
    for (const Edit& edit : edits)
        if (edit.id == id) return edit.text;
    return none;
}

PhotometryContents CurrentPhotometryContents() {
    const PhotometryState& p = photometry;
    const std::int32_t r = pointer.starBoxRadius;
    // Only the mask sizes of the window's buttons reach here; the guard keeps
    // any other r from dividing by zero or overflowing.
    const std::int64_t side = 2 * std::int64_t{r} + 1;
    const std::int64_t n = side * side;
    // The per-pixel mean truncates. Example: a sum of 8100 with r = 4 (n = 81) gives 100.
    const auto perPixel = [n](std::int32_t sum) { return n > 0 ? static_cast<std::int32_t>(sum / n) : 0; };
    // Until Background has been pressed, this field shows the image's backgroundLevel times 256
    // rather than a measured mean. The magnitude below always uses the raw backgroundSum.
    const std::int32_t background = p.backgroundPicked ? perPixel(p.backgroundSum) : images.backgroundLevel * 256;

    PhotometryContents contents;
    // The order follows the header's ids 104..113 and then 1018..1020. The array holds exactly 13
    // entries.
    contents.edits = {{
        {ID_PH_OBJECT_X, Integer(p.objectX)},
        {ID_PH_OBJECT_X + 1, Integer(p.objectY)},
        {ID_PH_OBJECT_X + 2, Integer(p.comparisonX)},
        {ID_PH_OBJECT_X + 3, Integer(p.comparisonY)},
        {ID_PH_OBJECT_X + 4, Integer(p.backgroundX)},
        {ID_PH_OBJECT_X + 5, Integer(p.backgroundY)},
        {ID_PH_OBJECT_VALUE, Value(perPixel(p.objectSum))},
        {ID_PH_COMPARISON_VALUE, Value(perPixel(p.comparisonSum))},
        {ID_PH_BACKGROUND_VALUE, Value(background)},
        {ID_PH_MAGNITUDE, MagnitudeDifferenceText(p.objectSum, p.comparisonSum, p.backgroundSum)},
        {ID_PH_CURSOR_X, Integer(p.cursorX)},
        {ID_PH_CURSOR_Y, Integer(p.cursorY)},
        {ID_PH_CURSOR_VALUE, Value(p.cursorValue)},
    }};
    contents.checkedMaskButton = CheckedMaskButton(r);
    contents.checkedPickButton = CheckedPickButton(p.photometryPick);
    return contents;
}

}  // namespace orvex

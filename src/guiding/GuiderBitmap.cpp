// WriteGuiderBitmap: the guide frame as the 8-bit file the guide camera
// dialog and the guiding window draw.

#include "guiding/GuiderBitmap.h"

#include <algorithm>
#include <array>

#include "camera/GuideCameraSettings.h"
#include "imaging/Redisplay.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace orvex {
namespace {

constexpr int PIXEL_BYTES = GUIDER_STRIDE * IMAGE_ROWS;  // 145,000
static_assert(BITMAP_HEADER_BYTES + PIXEL_BYTES == GUIDER_BITMAP_BYTES);

// The display stretch of the guide frame is a plain gain: 16 for power 12,
// halving per step to 1 for power 16. Powers outside 12..16 have no gain of
// their own; they show the frame as read (factor 1).
int StretchFactor(std::int32_t power) {
    if (power < 12 || power > 16) return 1;
    return 1 << (16 - power);
}

// Grey or false colour through the display stretch or the auto contrast
// curve. False colour follows the contrast curve but not the stretch gain.
Palette GuiderPalette() {
    std::array<int, 256> transfer{};
    const auto contrast = AutoContrastTable(images.backgroundLevel);
    const int factor = StretchFactor(display.focusStretchPower);
    for (int i = 0; i < 256; ++i) {
        if (display.displayStretch)
            transfer[i] = std::min(255, i * factor);
        else if (display.autoContrast)
            transfer[i] = contrast[i];
        else
            transfer[i] = i;
    }
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        if (display.falseColour)
            palette[i] = FalseColourEntry(display.autoContrast ? transfer[i] : i);
        else
            palette[i] = GreyEntry(transfer[i]);
    }
    return palette;
}

}  // namespace

GuiderBitmapResult WriteGuiderBitmap() {
    // The new frame replaces the old file only once it is complete.
    AtomicFile file(MapPath(GUIDER_BITMAP_FILE), Durability::Rebuildable);
    if (!file.IsOpen()) return GuiderBitmapResult::CreateFailed;

    std::uint8_t header[BITMAP_HEADER_BYTES];
    FillBitmapHeader(header, GUIDER_STRIDE, IMAGE_ROWS, GuiderPalette());
    if (!file.Write(header, sizeof header)) return GuiderBitmapResult::HeaderFailed;

    // High bytes, bottom row first.
    static std::array<std::uint8_t, PIXEL_BYTES> pixels;
    const std::uint16_t* frame = guideCamera.guiderImage;
    for (int r = 0; r < IMAGE_ROWS; ++r) {
        const std::uint16_t* source = frame + (IMAGE_ROWS - 1 - r) * GUIDER_STRIDE;
        std::uint8_t* target = pixels.data() + r * GUIDER_STRIDE;
        for (int x = 0; x < GUIDER_STRIDE; ++x) target[x] = static_cast<std::uint8_t>(source[x] >> 8);
    }
    if (!file.Write(pixels.data(), pixels.size()) || !file.Commit()) return GuiderBitmapResult::PixelsFailed;
    return GuiderBitmapResult::Ok;
}

}  // namespace orvex

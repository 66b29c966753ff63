// The display-only stretch: a non-linear curve that lifts faint detail of
// the 8-bit view without touching mainImage.

#include <algorithm>

#include "imaging/Redisplay.h"

namespace orvex {
namespace {

// Display bytes at or above this level are left as they are.
constexpr int STRETCH_CEILING = 253;

// In normal geometry the scan stops at byte 145080, short of the 148480 of
// the view, so the bottom rows never set displayMin.
constexpr int NORMAL_MIN_SCAN_BYTES = 145080;

void BuildStretchTable(double power) {
    for (int k = 0; k < DISPLAY_STRETCH_ENTRIES; ++k) {
        const double x = k * (1.0 / 255);
        display.displayStretchTable[k] = static_cast<std::uint16_t>(power * 255 * x / (x * (power - 1) + 1));
    }
}

}  // namespace

void FindDisplayMin(const std::uint8_t* displayImage, bool focus, bool vyra7) {
    const int count = focus ? SMALL_FRAME_BYTES : vyra7 ? DISPLAY_BUFFER_BYTES : NORMAL_MIN_SCAN_BYTES;
    // Shifting every byte down by one (0 wraps to 255) turns "smallest above
    // 0" into a plain minimum, which the compiler runs on whole vectors.
    std::uint8_t leastLess1 = 254;
    for (int i = 0; i < count; ++i)
        leastLess1 = std::min(leastLess1, static_cast<std::uint8_t>(displayImage[i] - 1));
    display.displayMin = static_cast<std::uint8_t>(leastLess1 + 1);
}

void ApplyDisplayStretch(std::uint8_t* displayImage, bool vyra7) {
    const bool focusFrame = display.focusFrameDisplay != 0;
    BuildStretchTable(focusFrame ? static_cast<double>(display.focusStretchPower) : display.displayStretchPower);

    const bool small = focusFrame || display.guideFrameDisplay || display.useFocusBitmap;
    const int count = small ? SMALL_FRAME_BYTES : vyra7 ? DISPLAY_BUFFER_BYTES : IMAGE_WORDS;

    // One lookup per byte: the table shifted by displayMin, with the top
    // bytes mapping to themselves.
    std::uint8_t map[256];
    for (int v = 0; v < 256; ++v) {
        if (v >= STRETCH_CEILING) {
            map[v] = static_cast<std::uint8_t>(v);
        } else {
            const int j = std::max(0, v - display.displayMin);
            map[v] = static_cast<std::uint8_t>(display.displayStretchTable[j] & 0xFF);
        }
    }
    for (int i = 0; i < count; ++i) displayImage[i] = map[displayImage[i]];
}

}  // namespace orvex

#include "imaging/ScreenStretch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"

namespace orvex {
namespace {

constexpr std::size_t WORD_LEVELS = 65536;
constexpr std::size_t BYTE_LEVELS = 256;

// The level below which half of the counts lie (the lower middle of an even
// count).
std::size_t MedianLevel(const std::vector<std::uint32_t>& histogram, std::uint64_t total) {
    const std::uint64_t half = (total + 1) / 2;
    std::uint64_t seen = 0;
    for (std::size_t level = 0; level < histogram.size(); ++level) {
        seen += histogram[level];
        if (seen >= half) return level;
    }
    return histogram.size() - 1;
}

// The median of |level - median| over the counts, walked outwards from the
// median so that no second histogram is needed.
std::size_t MedianDeviation(const std::vector<std::uint32_t>& histogram, std::uint64_t total, std::size_t median) {
    const std::uint64_t half = (total + 1) / 2;
    std::uint64_t seen = histogram[median];
    for (std::size_t distance = 1; distance < histogram.size(); ++distance) {
        if (seen >= half) return distance - 1;
        if (median >= distance) seen += histogram[median - distance];
        if (median + distance < histogram.size()) seen += histogram[median + distance];
    }
    return histogram.size() - 1;
}

// Full frames leave the two padding columns out of the levels.
bool ShowsSmallFrame() { return display.focusFrameDisplay || display.guideFrameDisplay; }

}  // namespace

double MidtonesTransfer(double midtones, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    if (x == midtones) return 0.5;
    return (midtones - 1.0) * x / ((2.0 * midtones - 1.0) * x - midtones);
}

ScreenStretchLevels FindScreenStretch(const std::vector<std::uint32_t>& histogram) {
    std::uint64_t total = 0;
    for (std::uint32_t count : histogram) total += count;
    if (total == 0 || histogram.size() < 2) return {};
    const double scale = static_cast<double>(histogram.size() - 1);
    const std::size_t medianLevel = MedianLevel(histogram, total);
    const double median = static_cast<double>(medianLevel) / scale;
    const double sigma = MAD_TO_SIGMA * static_cast<double>(MedianDeviation(histogram, total, medianLevel)) / scale;

    ScreenStretchLevels levels;
    levels.shadows = std::clamp(median + SCREEN_STRETCH_SHADOW_MADS * sigma, 0.0, 1.0);
    // A flat picture (no deviation) keeps its one level as the sky grey: the
    // black point then sits just below it.
    if (levels.shadows >= median) levels.shadows = std::max(0.0, median - 1.0 / scale);
    const double sky = (median - levels.shadows) / std::max(1.0 - levels.shadows, 1e-12);
    // The midtones balance that takes the sky to SCREEN_STRETCH_SKY_LEVEL.
    levels.midtones = MidtonesTransfer(SCREEN_STRETCH_SKY_LEVEL, sky);
    return levels;
}

std::vector<std::uint8_t> ScreenStretchTable(const ScreenStretchLevels& levels, std::size_t levelCount) {
    std::vector<std::uint8_t> table(levelCount, 0);
    if (levelCount < 2) return table;
    const double scale = static_cast<double>(levelCount - 1);
    const double range = std::max(1.0 - levels.shadows, 1e-12);
    for (std::size_t level = 0; level < levelCount; ++level) {
        const double x = (static_cast<double>(level) / scale - levels.shadows) / range;
        const double y = MidtonesTransfer(levels.midtones, std::clamp(x, 0.0, 1.0));
        table[level] = static_cast<std::uint8_t>(std::lround(255.0 * y));
    }
    return table;
}

Palette ScreenStretchPalette() {
    Palette palette{};
    for (int e = 0; e < 256; ++e) palette[e] = display.falseColour ? FalseColourEntry(e) : GreyEntry(e);
    return palette;
}

void ScreenStretchBytes(std::uint8_t* pixels, std::size_t count) {
    std::vector<std::uint32_t> histogram(BYTE_LEVELS, 0);
    for (std::size_t i = 0; i < count; ++i) ++histogram[pixels[i]];
    const std::vector<std::uint8_t> table = ScreenStretchTable(FindScreenStretch(histogram), BYTE_LEVELS);
    for (std::size_t i = 0; i < count; ++i) pixels[i] = table[pixels[i]];
}

void BuildScreenStretchedView(std::uint8_t* view) {
    const std::uint16_t* image = images.mainImage.data();
    std::vector<std::uint32_t> histogram(WORD_LEVELS, 0);
    if (ShowsSmallFrame()) {
        for (int i = 0; i < SMALL_FRAME_BYTES; ++i) ++histogram[image[i]];
    } else {
        for (int row = 0; row < IMAGE_ROWS; ++row)
            for (int column = 0; column < IMAGE_COLUMNS; ++column) ++histogram[image[row * IMAGE_STRIDE + column]];
    }
    const std::vector<std::uint8_t> table = ScreenStretchTable(FindScreenStretch(histogram), WORD_LEVELS);

    // Each pixel becomes its stretched level in the high byte, so that the
    // pipeline's own layout (and the Vyra7 blend of rows) places it.
    static FrameBuffer stretched;
    for (int i = 0; i < IMAGE_WORDS; ++i)
        stretched[i] = static_cast<std::uint16_t>(table[image[i]] << 8);
    BuildDisplayImageFrom(stretched.data(), view);
}

void ScreenStretchMainView(DisplayBitmap& bitmap) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, bitmap.width)) * std::max(0, bitmap.height);
    if (count > bitmap.pixels.size()) return;
    static DisplayBuffer view;
    BuildScreenStretchedView(view.data());
    std::copy(view.begin(), view.begin() + static_cast<std::ptrdiff_t>(count), bitmap.pixels.begin());
    bitmap.palette = ScreenStretchPalette();
}

void ScreenStretchSmallView(DisplayBitmap& bitmap) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, bitmap.width)) * std::max(0, bitmap.height);
    if (count > bitmap.pixels.size()) return;
    ScreenStretchBytes(bitmap.pixels.data(), count);
    bitmap.palette = ScreenStretchPalette();
}

}  // namespace orvex

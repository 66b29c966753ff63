#include "imaging/ImageStore.h"

#include <algorithm>
#include <cstring>

namespace orvex {

ImageStore images;

void FillStartPattern() {
    for (int y = 0; y < IMAGE_ROWS; ++y) {
        auto ramp = static_cast<std::uint16_t>(y * 225);
        std::fill_n(images.mainImage.begin() + y * IMAGE_STRIDE, IMAGE_STRIDE, ramp);
        std::fill_n(images.guiderFrameA.begin() + y * GUIDER_STRIDE, GUIDER_STRIDE,
                    static_cast<std::uint16_t>(y * 200));
    }
    // The words past the image proper belong to no row; they start at 0.
    std::fill(images.mainImage.begin() + IMAGE_WORDS, images.mainImage.end(), 0);
    images.secondImage = images.mainImage;
    images.undoImage = images.mainImage;
    images.undoIsOfCurrentImage = true;
    images.flatImage.fill(0);
    std::fill(images.guiderFrameA.begin() + GUIDER_WORDS, images.guiderFrameA.end(), 0);
    images.guiderFrameB.fill(0);
    images.guiderFrameC.fill(0);
    images.displayImage.fill(0);
    images.displayFlipImage.fill(0);
    std::fill_n(images.highByteHistogram.begin(), 256, 0);
}

bool IsLabelled(const std::uint16_t* image) {
    return static_cast<unsigned>(image[4]) + static_cast<unsigned>(image[5]) == 34;
}

void SaveUndo() {
    std::memcpy(images.undoImage.data(), images.mainImage.data(), IMAGE_WORDS * sizeof(std::uint16_t));
    images.undoIsOfCurrentImage = true;
}

void MainImageReplaced() {
    images.undoIsOfCurrentImage = false;
}

namespace {

// Index of the largest counter among 0..255, skipping `skipA` and `skipB`;
// the first (lowest) value wins a tie. -1 when every candidate counts 0.
int MostFrequent(int skipA, int skipB) {
    int best = -1;
    std::uint32_t bestCount = 0;
    for (int v = 0; v < 256; ++v) {
        if (v == skipA || v == skipB) continue;
        if (images.highByteHistogram[v] > bestCount) {
            bestCount = images.highByteHistogram[v];
            best = v;
        }
    }
    return best;
}

void CountHighBytes(const std::uint16_t* image, int from, int to) {
    images.highByteHistogram.fill(0);
    for (int i = from; i < to; ++i) ++images.highByteHistogram[image[i] >> 8];
}

}  // namespace

void BackgroundLevel(const std::uint16_t* image) {
    CountHighBytes(image, 5 * IMAGE_STRIDE, 285 * IMAGE_STRIDE);
    int m1 = MostFrequent(-1, -1);
    if (m1 < 0) m1 = images.backgroundLevel;
    // With fewer than three distinct values the missing ones repeat the
    // last one found, so a flat image reports its own level.
    int m2 = MostFrequent(m1, -1);
    if (m2 < 0) m2 = m1;
    int m3 = MostFrequent(m1, m2);
    if (m3 < 0) m3 = m2;
    images.backgroundLevel = (m1 + m2 + m3) / 3;
}

void AutoContrastBackground(const std::uint16_t* image) {
    CountHighBytes(image, 20 * IMAGE_STRIDE, 50 * IMAGE_STRIDE);
    int best = -1;
    std::uint32_t bestCount = 0;
    for (int v = 0; v < HISTOGRAM_BINS; ++v) {
        if (images.highByteHistogram[v] > bestCount) {
            bestCount = images.highByteHistogram[v];
            best = v;
        }
    }
    if (best >= 0) images.backgroundLevel = best;
}

}  // namespace orvex

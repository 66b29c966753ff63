#pragma once
// Program state for the filter tests, with helpers that paint mainImage.

#include <algorithm>
#include <cstdint>
#include <random>

#include "imaging/ImageStore.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {

class FilterFixture : public ProgramFixture {
protected:
    static std::uint16_t& Pixel(int x, int y) { return images.mainImage[y * IMAGE_STRIDE + x]; }

    static void FillMain(std::uint16_t value) {
        std::fill_n(images.mainImage.begin(), IMAGE_WORDS, value);
    }

    // Values spread over the whole range, including the clamp band.
    static void FillMainRandom(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> value(0, 65535);
        for (int i = 0; i < IMAGE_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(value(random));
    }

    // The marker IsLabelled looks for, plus text-like values in rows 0..9.
    static void MarkLabelled() {
        for (int i = 0; i < LABEL_ROWS * IMAGE_STRIDE; ++i) images.mainImage[i] = static_cast<std::uint16_t>(i * 37);
        for (int x = 0; x < 6; ++x) Pixel(x, 0) = LABEL_MARKER;
    }
};

}  // namespace orvex::testing

/*
 * Whole-frame copy, saturating add and saturating multiply over raw 16-bit buffers. Copy and add
 * always cover IMAGE_WORDS, while the multiply takes its own count.
 */
#include "camera/ImageArithmetic.h"

#include <algorithm>
#include <cstring>

#include "imaging/ImageStore.h"

namespace orvex {

namespace {
constexpr std::uint32_t WORD_MAX = 65535;
}  // namespace

void CopyImage(const std::uint16_t* source, std::uint16_t* destination) {
    std::memcpy(destination, source, sizeof(std::uint16_t) * IMAGE_WORDS);
}

void AddImageSaturating(std::uint16_t* destination, const std::uint16_t* source) {
    for (int i = 0; i < IMAGE_WORDS; ++i) {
        // Summing in 32 bits keeps 40000 + 40000 = 80000 visible to the clamp, which stores 65535.
        std::uint32_t sum = std::uint32_t{destination[i]} + source[i];
        destination[i] = static_cast<std::uint16_t>(std::min(sum, WORD_MAX));
    }
}

void MultiplySaturating(std::uint16_t* words, int count, std::int32_t factor) {
    if (factor == 1) return;
    // A negative factor becomes 0 and clears every word. With factor 8, a word of 10000 gives
    // 80000, which is stored as 65535.
    const auto f = static_cast<std::uint32_t>(std::max(factor, 0));
    for (int i = 0; i < count; ++i)
        words[i] = static_cast<std::uint16_t>(std::min(std::uint32_t{words[i]} * f, WORD_MAX));
}

}  // namespace orvex

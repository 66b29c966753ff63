// Copying and adding whole images: the 148480 words of a 512 x 290 frame,
// sums saturating at full scale.

#include <gtest/gtest.h>

#include <algorithm>

#include "camera/ImageArithmetic.h"
#include "imaging/ImageStore.h"

namespace orvex::testing {
namespace {

// Marker for words that must not be written.
constexpr std::uint16_t UNTOUCHED = 0xBEEF;

// Sums clamp at 65535: 32768 + 32767 is exactly full scale, and 65535 + 1 stays 65535.
TEST(ImageArithmeticTest, AddImageSaturatingClampsAtFullScale) {
    struct Case {
        std::uint16_t destination, source, sum;
    };
    const Case cases[] = {
        {32767, 32767, 65534}, {32768, 32767, 65535}, {100, 200, 300}, {0, 0, 0},
        {65535, 1, 65535},     {1, 65534, 65535},     {65535, 65535, 65535},
    };
    for (const Case& c : cases) {
        images.mainImage.fill(c.destination);
        images.secondImage.fill(c.source);
        AddImageSaturating(images.mainImage.data(), images.secondImage.data());
        EXPECT_EQ(images.mainImage[0], c.sum) << c.destination << " + " << c.source;
        EXPECT_EQ(images.mainImage[IMAGE_WORDS - 1], c.sum) << c.destination << " + " << c.source;
        // Index IMAGE_WORDS lies past the image but inside the buffer, so it must still hold the
        // destination value.
        EXPECT_EQ(images.mainImage[IMAGE_WORDS], c.destination) << "beyond the image";
        EXPECT_EQ(images.secondImage[0], c.source) << "the source stays";
    }
}

TEST(ImageArithmeticTest, CopyImageCopiesExactlyTheImageWords) {
    // i * 7 wraps in 16 bits but differs from word to word, so a copy offset by any word would
    // fail the comparison.
    for (int i = 0; i < IMAGE_BUFFER_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(i * 7);
    images.secondImage.fill(UNTOUCHED);
    CopyImage(images.mainImage.data(), images.secondImage.data());
    EXPECT_TRUE(std::equal(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS, images.secondImage.begin()));
    EXPECT_TRUE(std::all_of(images.secondImage.begin() + IMAGE_WORDS, images.secondImage.end(),
                            [](std::uint16_t w) { return w == UNTOUCHED; }));
}

}  // namespace
}  // namespace orvex::testing

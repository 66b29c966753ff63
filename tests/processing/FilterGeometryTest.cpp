// Which pixels the filters touch (borders, label strip), the fast paths
// against plain reference computations, the gradient filter and Undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "imaging/ProcessingHistory.h"
#include "imaging/ImageCommands.h"
#include "processing/ConvolveImage.h"
#include "processing/FilterCommands.h"
#include "processing/FilterFixture.h"
#include "processing/GradientFilter.h"
#include "processing/MedianFilter.h"
#include "processing/UnsharpMask.h"

namespace orvex::testing {
namespace {

using Frame = std::vector<std::uint16_t>;

// Copies only the first IMAGE_WORDS words, so every comparison below ignores words past the image.
Frame MainCopy() { return Frame(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS); }

class FilterGeometryTest : public FilterFixture {};

TEST_F(FilterGeometryTest, UnsharpRadius3LeavesItsBorder) {
    for (bool labelled : {false, true}) {
        SCOPED_TRACE(labelled ? "labelled" : "plain");
        FillMainRandom(7);
        if (labelled) MarkLabelled();
        // A labelled image starts the computed area 10 rows lower. With radius 3, only rows
        // s0+3..286 (289−3) and columns 3..507 may change.
        const int s0 = labelled ? 10 : 0;
        const Frame before = MainCopy();
        ApplyUnsharpMask(3, 1);
        int changedInside = 0;
        for (int y = 0; y < IMAGE_ROWS; ++y) {
            for (int x = 0; x < IMAGE_STRIDE; ++x) {
                const bool computed = y >= s0 + 3 && y <= 286 && x >= 3 && x <= 507;
                const bool same = Pixel(x, y) == before[y * IMAGE_STRIDE + x];
                if (!computed) {
                    ASSERT_TRUE(same) << "x " << x << " y " << y;
                }
                changedInside += computed && !same;
            }
        }
        // More than 100000 changed pixels inside shows the filter really ran, so the unchanged
        // border is not just an untouched image.
        EXPECT_GT(changedInside, 100000);
    }
}

// Every filter keeps the ten label rows of a labelled image bit for bit.
TEST_F(FilterGeometryTest, LabelledImageKeepsRows0To9) {
    const std::pair<const char*, std::function<void()>> filters[] = {
        {"unsharp", [] { ApplyUnsharpMask(7, 7); }},
        {"median", [] { ApplyMedianFilter(3, 1); }},
        {"gaussian", [] { ConvolveImage(2, KERNEL_GAUSSIAN, 80); }},
        {"high pass", [] { ConvolveImage(1, KERNEL_HIGH_PASS_LOW, 1); }},
        {"gradient", [] { RemoveGradient(images.mainImage.data()); }},
    };
    for (const auto& [name, run] : filters) {
        SCOPED_TRACE(name);
        FillMainRandom(11);
        for (int y = 10; y < IMAGE_ROWS; ++y) Pixel(470, y) = 30000;  // a gradient corner mode above the rest
        MarkLabelled();
        const Frame before = MainCopy();
        run();
        // The ten label rows must match bit for bit. The next check requires the rest to differ,
        // so a filter that did nothing cannot pass.
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + LABEL_ROWS * IMAGE_STRIDE, images.mainImage.begin()));
        EXPECT_FALSE(std::equal(before.begin(), before.end(), images.mainImage.begin()));
    }
}

// The running sums give the means of plain box sums.
TEST_F(FilterGeometryTest, UnsharpMatchesAPlainBoxSum) {
    FillMainRandom(3);
    const Frame source = MainCopy();
    for (int radius : {1, 4, 7}) {
        SCOPED_TRACE(radius);
        Frame fast = source;
        // Amount 2 is applied from source into a separate copy. The reference checks every seventh
        // row, with columns up to 510 − radius.
        UnsharpMaskRows(source.data(), fast.data(), radius, 2, 0, nullptr);
        const int side = 2 * radius + 1;
        for (int y = radius; y <= 289 - radius; y += 7) {
            for (int x = radius; x <= 510 - radius; ++x) {
                std::int32_t sum = 0;
                for (int row = y - radius; row <= y + radius; ++row)
                    for (int column = x - radius; column <= x + radius; ++column) sum += source[row * IMAGE_STRIDE + column];
                const std::int32_t pixel = source[y * IMAGE_STRIDE + x];
                // The mean of the (2r+1)² box is divided in double and truncated. The result pixel
                // + (pixel − mean) × 2 is clamped by ClampFilterValue.
                const std::int32_t mean = static_cast<std::int32_t>(static_cast<double>(sum) / (side * side));
                ASSERT_EQ(fast[y * IMAGE_STRIDE + x], ClampFilterValue(pixel + (pixel - mean) * 2))
                    << "x " << x << " y " << y;
            }
        }
    }
}

// The median of every window equals the middle of the fully sorted window:
// on values with many ties and on the whole 16-bit range.
TEST_F(FilterGeometryTest, MedianMatchesAFullSort) {
  // A top value of 300 gives many equal values in each window, testing ties. 65535 tests the full
  // range.
  for (const int highest : {300, 65535}) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> value(0, highest);
    for (int i = 0; i < IMAGE_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(value(random));
    const Frame source = MainCopy();
    for (int radius : {1, 2, 3}) {
        SCOPED_TRACE(radius);
        SCOPED_TRACE(highest);
        Frame fast = source;
        // A pixel becomes the median only when |median − pixel| exceeds the truncated (window
        // maximum − minimum) × power. The minimum is capped at MEDIAN_MIN_START.
        const float power = MedianPower(1);
        MedianFilterRows(source.data(), fast.data(), radius, 1, 0, nullptr);
        const int side = 2 * radius + 1;
        std::vector<std::uint16_t> window;
        for (int y = radius; y <= 289 - radius; y += 5) {
            for (int x = radius; x <= 511 - radius; ++x) {
                window.clear();
                for (int row = y - radius; row <= y + radius; ++row)
                    for (int column = x - radius; column <= x + radius; ++column)
                        window.push_back(source[row * IMAGE_STRIDE + column]);
                std::sort(window.begin(), window.end());
                const std::int32_t minimum = std::min<std::int32_t>(window.front(), MEDIAN_MIN_START);
                // For an odd window of (2r+1)² values, the index size / 2 is the exact middle
                // after sorting.
                const std::int32_t median = window[window.size() / 2];
                const std::int32_t pixel = source[y * IMAGE_STRIDE + x];
                const auto threshold = static_cast<std::int32_t>(static_cast<float>(window.back() - minimum) * power);
                const std::int32_t expected = threshold < std::abs(median - pixel) ? median : pixel;
                ASSERT_EQ(fast[y * IMAGE_STRIDE + x], expected) << "x " << x << " y " << y << " side " << side;
            }
        }
    }
  }
}

// Each kernel against a plain weighted sum, window row 0 over image row y - r.
TEST_F(FilterGeometryTest, ConvolutionMatchesAPlainWeightedSum) {
    FillMainRandom(9);
    const Frame source = MainCopy();
    // The radius and divisor for each kernel index, as ConvolveImage would be called. Only the
    // first two kernels divide, by 16 and 80.
    const int radii[KERNEL_COUNT] = {1, 2, 1, 2, 2, 2};
    const int divisors[KERNEL_COUNT] = {16, 80, 1, 1, 1, 1};
    for (int kernel = 0; kernel < KERNEL_COUNT; ++kernel) {
        SCOPED_TRACE(kernel);
        const int r = radii[kernel];
        const int side = 2 * r + 1;
        Frame fast = source;
        ConvolveRows(source.data(), fast.data(), r, kernel, divisors[kernel], 0, nullptr);
        for (int y = r; y <= 289 - r; y += 3) {
            for (int x = r; x <= 511 - r; ++x) {
                std::int32_t sum = 0;
                for (int n = 0; n < side * side; ++n)
                    sum += filterKernels[kernel][n] * source[(y - r + n / side) * IMAGE_STRIDE + x - r + n % side];
                ASSERT_EQ(fast[y * IMAGE_STRIDE + x], ClampFilterValue(sum / divisors[kernel])) << "x " << x << " y " << y;
            }
        }
    }
}

// Fills the four 40 x 40 corner patches with pixel values of the given bins
// (x 16) over a background of bin 100.
void FillCorners(int topLeft, int topRight, int bottomLeft, int bottomRight) {
    // The background is 1600 = bin 100 × 16. Patch values are bin × 16 + x % 16, so every pixel of
    // a patch stays inside its bin while the values vary.
    std::fill_n(images.mainImage.begin(), IMAGE_WORDS, std::uint16_t{1600});
    const auto patch = [](int left, int top, int bin) {
        for (int y = top; y < top + 40; ++y)
            for (int x = left; x < left + 40; ++x) images.mainImage[y * IMAGE_STRIDE + x] = static_cast<std::uint16_t>(bin * 16 + x % 16);
    };
    // The 40 × 40 patches sit at x 20 and 460 and y 10 and 240, away from the image edges.
    patch(20, 10, topLeft);
    patch(460, 10, topRight);
    patch(20, 240, bottomLeft);
    patch(460, 240, bottomRight);
}

TEST_F(FilterGeometryTest, GradientWithEqualCornersChangesNothing) {
    FillCorners(100, 100, 100, 100);
    // Even a 0 pixel stays 0 and nothing else moves, since with equal corners there is no tilt to
    // remove.
    images.mainImage[5] = 0;
    const Frame before = MainCopy();
    RemoveGradient(images.mainImage.data());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), images.mainImage.begin()));
}

TEST_F(FilterGeometryTest, GradientRemovesTheTiltTowardsTheHighestCorner) {
    struct Case {
        int x, y;
        std::uint16_t before, after;
    };
    // v = y x 1600 / 148480 with only the bottom-right corner 100 bins up.
    const Case cases[] = {
        {0, 0, 1600, 1600},       // the lowest corner loses nothing
        {511, 289, 1600, 9},      // trunc(289 * 511 * 1600 / 148480) = 1591
        {511, 289, 1592, 1},      // just above v = 1591.4
        {511, 289, 1591, 0},      // not above v: 0
        {256, 145, 1600, 1200},   // trunc(145 * 256 * 1600 / 148480) = 400
        {511, 0, 1600, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.before));
        // The result is the pixel minus the truncated v, or 0 when the pixel is not above v: 1600
        // − 1591 = 9 and 1600 − 400 = 1200.
        FillCorners(100, 100, 100, 200);
        Pixel(c.x, c.y) = c.before;
        RemoveGradient(images.mainImage.data());
        EXPECT_EQ(Pixel(c.x, c.y), c.after);
    }
}

// The lower patches do not count bin 0: an all-dark corner counts as bin 1.
TEST_F(FilterGeometryTest, GradientBottomPatchesSkipBinZero) {
    FillCorners(100, 100, 100, 100);
    for (int y = 240; y < 280; ++y)
        for (int x = 20; x < 60; ++x) Pixel(x, y) = 5;  // bin 0
    // With bin 0 skipped, the all-dark patch's mode comes out as 1. Counting bin 0 gives 0.
    EXPECT_EQ(PatchMode(images.mainImage.data(), 20, 240, 1), 1);
    EXPECT_EQ(PatchMode(images.mainImage.data(), 20, 240, 0), 0);
    // m = 1: every corner 99 bins above it but the bottom left.
    RemoveGradient(images.mainImage.data());
    // The top-left corner lies 99 bins above m = 1, so 1600 − 1584 = 16.
    EXPECT_EQ(Pixel(0, 0), 1600 - 99 * 16);
    EXPECT_EQ(Pixel(0, 289), 1595);  // v = 1 * 512 * 1584 / 148480 = 5.46
}

TEST_F(FilterGeometryTest, UndoRestoresTheImageAndRemovesTheHistoryLine) {
    const std::pair<const char*, std::function<void()>> filters[] = {
        {"unsharp", [] { ApplyUnsharpMask(3, 1); }},
        {"median", [] { ApplyMedianFilter(1, 6); }},
        {"bas relief", [] { ConvolveImage(2, KERNEL_BAS_RELIEF, 1); AppendHistory("Bas Relief Filter"); }},
        {"gradient", [] { CmdGradientFilter(); }},
    };
    for (const auto& [name, run] : filters) {
        SCOPED_TRACE(name);
        // Each run starts with one history line, "Earlier", so Undo must remove only the filter's
        // line at index 1. The bas relief case appends its own line after ConvolveImage.
        ClearHistory();
        AppendHistory("Earlier");
        FillMainRandom(13);
        const Frame before = MainCopy();
        run();
        // The filter must have written a second line and changed the image, otherwise the Undo
        // checks below would pass trivially.
        ASSERT_NE(processingHistory[1][0], '\0');
        ASSERT_FALSE(std::equal(before.begin(), before.end(), images.mainImage.begin()));
        CmdUndo();
        EXPECT_TRUE(std::equal(before.begin(), before.end(), images.mainImage.begin()));
        EXPECT_STREQ(processingHistory[0].data(), "Earlier");
        EXPECT_EQ(processingHistory[1][0], '\0');
    }
}

}  // namespace
}  // namespace orvex::testing

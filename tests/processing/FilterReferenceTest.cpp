// Each filter command against a plain, pixel-by-pixel computation of its rule
// on many frames: random values over the whole 16-bit range, a noisy sky with
// saturated stars, heavy ties, values in the clamp band and only 0 and 65535,
// each with and without the label strip. The fast row code must give the same
// frame to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "imaging/ImageStore.h"
#include "processing/ConvolveImage.h"
#include "processing/FilterCommands.h"
#include "processing/FilterFixture.h"
#include "processing/FilterKernels.h"
#include "processing/MedianFilter.h"
#include "processing/StretchTable.h"

namespace orvex::testing {
namespace {

using Frame = std::vector<std::uint16_t>;

enum class Kind { FullRange, Sky, Ties, ClampBand, Extremes };

struct FrameKind {
    const char* name;
    Kind kind;
};

const FrameKind FRAME_KINDS[] = {
    {"full range", Kind::FullRange}, {"sky", Kind::Sky},           {"ties", Kind::Ties},
    {"clamp band", Kind::ClampBand}, {"extremes", Kind::Extremes},
};

Frame MakeFrame(Kind kind, unsigned seed, bool labelled) {
    std::mt19937 random(seed);
    const auto uniform = [&random](int low, int high) {
        return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    Frame frame(IMAGE_WORDS);
    std::normal_distribution<double> noise(0.0, 40.0);
    for (int i = 0; i < IMAGE_WORDS; ++i) {
        switch (kind) {
        case Kind::FullRange: frame[i] = uniform(0, 65535); break;
        case Kind::Sky: frame[i] = static_cast<std::uint16_t>(2000 + (i % IMAGE_STRIDE) + noise(random)); break;
        case Kind::Ties: frame[i] = uniform(0, 3); break;
        case Kind::ClampBand: frame[i] = uniform(64900, 65535); break;
        case Kind::Extremes: frame[i] = uniform(0, 1) * 65535; break;
        }
    }
    if (kind == Kind::Sky)
        for (int star = 0; star < 300; ++star) frame[random() % IMAGE_WORDS] = uniform(30000, 65535);
    if (labelled) {
        for (int i = 0; i < LABEL_ROWS * IMAGE_STRIDE; ++i) frame[i] = static_cast<std::uint16_t>(i * 37);
        for (int x = 0; x < 6; ++x) frame[x] = LABEL_MARKER;
    } else if (IsLabelled(frame.data())) {
        frame[4] = 0;
    }
    return frame;
}

// Every kind, labelled and not, with seeds that differ from call to call.
struct TestFrame {
    std::string name;
    Frame pixels;
};

std::vector<TestFrame> TestFrames(unsigned seed) {
    std::vector<TestFrame> frames;
    for (const FrameKind& kind : FRAME_KINDS)
        for (bool labelled : {false, true})
            frames.push_back({std::string(kind.name) + (labelled ? " labelled" : "") + " seed " + std::to_string(seed),
                              MakeFrame(kind.kind, seed++, labelled)});
    return frames;
}

int FirstRow(const Frame& frame) { return IsLabelled(frame.data()) ? LABEL_ROWS : 0; }

std::uint16_t At(const Frame& frame, int x, int y) { return frame[y * IMAGE_STRIDE + x]; }

// Above 65280 stored as 65535, below 0 as 0.
std::uint16_t Clamped(std::int64_t value) {
    if (value > 65280) return 65535;
    if (value < 0) return 0;
    return static_cast<std::uint16_t>(value);
}

Frame RunOnMainImage(const Frame& frame, void (*run)(int, int), int a, int b) {
    std::copy(frame.begin(), frame.end(), images.mainImage.begin());
    run(a, b);
    return Frame(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS);
}

// Reports the first differing pixel, not 148,480 lines.
void ExpectSameFrame(const Frame& actual, const Frame& expected) {
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    if (a == actual.end()) return;
    const auto index = a - actual.begin();
    ADD_FAILURE() << "first difference at x " << index % IMAGE_STRIDE << " y " << index / IMAGE_STRIDE << ": " << *a
                  << " instead of " << *e;
}

class FilterReferenceTest : public FilterFixture {};

// p + (p - mean) * k, mean the truncated mean of the (2r + 1)^2 box, on rows
// s0 + r .. 289 - r and columns r .. 510 - r.
TEST_F(FilterReferenceTest, UnsharpMaskMatchesThePlainRule) {
    for (int radius = 1; radius <= 7; ++radius) {
        for (const TestFrame& frame : TestFrames(100 + 10 * radius)) {
            const int side = 2 * radius + 1;
            std::vector<std::int64_t> means(IMAGE_WORDS, 0);
            for (int y = FirstRow(frame.pixels) + radius; y <= 289 - radius; ++y)
                for (int x = radius; x <= 510 - radius; ++x) {
                    std::int64_t sum = 0;
                    for (int row = y - radius; row <= y + radius; ++row)
                        for (int column = x - radius; column <= x + radius; ++column) sum += At(frame.pixels, column, row);
                    means[y * IMAGE_STRIDE + x] = sum / (side * side);
                }
            for (int power = 1; power <= 7; power += 3) {
                SCOPED_TRACE(frame.name + " r " + std::to_string(radius) + " k " + std::to_string(power));
                Frame expected = frame.pixels;
                for (int y = FirstRow(frame.pixels) + radius; y <= 289 - radius; ++y)
                    for (int x = radius; x <= 510 - radius; ++x) {
                        const std::int64_t pixel = At(frame.pixels, x, y);
                        expected[y * IMAGE_STRIDE + x] = Clamped(pixel + (pixel - means[y * IMAGE_STRIDE + x]) * power);
                    }
                ExpectSameFrame(RunOnMainImage(frame.pixels, ApplyUnsharpMask, radius, power), expected);
            }
        }
    }
}

// The median of the sorted window replaces the pixel when
// trunc(float(max - min(minimum, 65000)) * p) < |median - pixel|, on rows
// s0 + r .. 289 - r and columns r .. 511 - r; every p of the dialog.
TEST_F(FilterReferenceTest, MedianMatchesThePlainRule) {
    for (int radius = 1; radius <= 3; ++radius) {
        const std::vector<TestFrame> frames = TestFrames(200 + 10 * radius);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // The larger windows' sorts are slow: each frame kind once, labelled or not by turns.
            if (radius > 1 && (i / 2 + i % 2 + radius) % 2 != 0) continue;
            const TestFrame& frame = frames[i];
            struct Window {
                std::int32_t minimum, median, maximum;
            };
            std::vector<Window> windows(IMAGE_WORDS);
            std::vector<std::uint16_t> values;
            for (int y = FirstRow(frame.pixels) + radius; y <= 289 - radius; ++y)
                for (int x = radius; x <= 511 - radius; ++x) {
                    values.clear();
                    for (int row = y - radius; row <= y + radius; ++row)
                        for (int column = x - radius; column <= x + radius; ++column)
                            values.push_back(At(frame.pixels, column, row));
                    std::sort(values.begin(), values.end());
                    windows[y * IMAGE_STRIDE + x] = {std::min<std::int32_t>(values.front(), 65000),
                                                     values[values.size() / 2], values.back()};
                }
            for (int tenths = MEDIAN_POWER_MIN; tenths <= MEDIAN_POWER_MAX; ++tenths) {
                if (radius > 1 && tenths % 3 != 0 && tenths != 10) continue;  // all ten for 3 x 3, four for the rest
                SCOPED_TRACE(frame.name + " r " + std::to_string(radius) + " tenths " + std::to_string(tenths));
                const float power = static_cast<float>(tenths * 0.1);
                Frame expected = frame.pixels;
                for (int y = FirstRow(frame.pixels) + radius; y <= 289 - radius; ++y)
                    for (int x = radius; x <= 511 - radius; ++x) {
                        const Window& w = windows[y * IMAGE_STRIDE + x];
                        const std::int32_t pixel = At(frame.pixels, x, y);
                        const auto threshold = static_cast<std::int32_t>(static_cast<float>(w.maximum - w.minimum) * power);
                        if (threshold < std::abs(w.median - pixel))
                            expected[y * IMAGE_STRIDE + x] = static_cast<std::uint16_t>(w.median);
                    }
                ExpectSameFrame(RunOnMainImage(frame.pixels, ApplyMedianFilter, radius, tenths), expected);
            }
        }
    }
}

// The filter tests its threshold in integers: the same as the float
// product for every window range and every p of the dialog.
TEST(MedianThresholdTest, EqualsTheTruncatedFloatProductOverTheWholeRange) {
    for (int tenths = MEDIAN_POWER_MIN; tenths <= MEDIAN_POWER_MAX; ++tenths) {
        const float power = static_cast<float>(tenths * 0.1);
        for (int range = 0; range <= 65535; ++range) {
            const auto expected = static_cast<std::int32_t>(static_cast<float>(range) * power);
            ASSERT_EQ(MedianThreshold(static_cast<std::uint16_t>(range), tenths), expected)
                << "range " << range << " tenths " << tenths;
        }
    }
}

// clamp(trunc(sum of weight x pixel / divisor)), kernel row 0 over image
// row y - r, on rows s0 + r .. 289 - r and columns r .. 511 - r.
TEST_F(FilterReferenceTest, KernelsMatchThePlainWeightedSum) {
    struct KernelCase {
        int kernel, radius, divisor;
    };
    const KernelCase kernels[] = {{KERNEL_LOW_PASS, 1, 16},       {KERNEL_GAUSSIAN, 2, 80},
                                  {KERNEL_HIGH_PASS_LOW, 1, 1},   {KERNEL_HIGH_PASS_HIGH, 2, 1},
                                  {KERNEL_SMOOTHER_SHARPER, 2, 1}, {KERNEL_BAS_RELIEF, 2, 1}};
    for (const KernelCase& k : kernels) {
        for (const TestFrame& frame : TestFrames(300 + 10 * k.kernel)) {
            SCOPED_TRACE(frame.name + " kernel " + std::to_string(k.kernel));
            const int side = 2 * k.radius + 1;
            Frame expected = frame.pixels;
            for (int y = FirstRow(frame.pixels) + k.radius; y <= 289 - k.radius; ++y)
                for (int x = k.radius; x <= 511 - k.radius; ++x) {
                    std::int64_t sum = 0;
                    for (int row = 0; row < side; ++row)
                        for (int column = 0; column < side; ++column)
                            sum += filterKernels[k.kernel][row * side + column] *
                                   At(frame.pixels, x - k.radius + column, y - k.radius + row);
                    expected[y * IMAGE_STRIDE + x] = Clamped(sum / k.divisor);
                }
            std::copy(frame.pixels.begin(), frame.pixels.end(), images.mainImage.begin());
            ConvolveImage(k.radius, k.kernel, k.divisor);
            ExpectSameFrame(Frame(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS), expected);
        }
    }
}

// Every word from the first row the stretch treats becomes
// table[value >> 1] * 2 (in 16 bits); a labelled image keeps rows 0..9.
TEST_F(FilterReferenceTest, StretchTableMatchesThePlainLookup) {
    std::vector<TestFrame> frames = TestFrames(400);
    Frame everyValue(IMAGE_WORDS);
    for (int i = 0; i < IMAGE_WORDS; ++i) everyValue[i] = static_cast<std::uint16_t>(i * 7);  // all 65,536 values, unlabelled
    frames.push_back({"every value", everyValue});
    std::mt19937 random(401);
    std::uniform_int_distribution<int> entry(0, 65535);  // beyond 32767 the doubling wraps
    for (const TestFrame& frame : frames) {
        SCOPED_TRACE(frame.name);
        for (std::uint16_t& value : stretchTable) value = static_cast<std::uint16_t>(entry(random));
        Frame expected = frame.pixels;
        for (int i = FirstRow(frame.pixels) * IMAGE_STRIDE; i < IMAGE_WORDS; ++i)
            expected[i] = static_cast<std::uint16_t>(stretchTable[frame.pixels[i] >> 1] * 2);
        std::copy(frame.pixels.begin(), frame.pixels.end(), images.mainImage.begin());
        ApplyStretchTable();
        ExpectSameFrame(Frame(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS), expected);
    }
}

}  // namespace
}  // namespace orvex::testing

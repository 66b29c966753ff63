// The spatial filters on a full 512 x 290 frame: the filter rows alone, from
// a source frame into a target frame, without the window and display steps.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "imaging/ImageStore.h"
#include "processing/ConvolveImage.h"
#include "processing/FilterKernels.h"
#include "processing/GradientFilter.h"
#include "processing/MedianFilter.h"
#include "processing/UnsharpMask.h"

namespace orvex {
namespace {

// A sky of about 2000 counts with noise, a tilt and a few bright stars.
const std::vector<std::uint16_t>& SkyFrame() {
    static const std::vector<std::uint16_t> frame = [] {
        std::vector<std::uint16_t> pixels(IMAGE_WORDS);
        std::mt19937 random(1);
        std::normal_distribution<double> noise(0.0, 40.0);
        for (int y = 0; y < IMAGE_ROWS; ++y)
            for (int x = 0; x < IMAGE_STRIDE; ++x)
                pixels[y * IMAGE_STRIDE + x] = static_cast<std::uint16_t>(2000 + x + 2 * y + noise(random));
        for (int star = 0; star < 40; ++star) pixels[random() % IMAGE_WORDS] = 60000;
        return pixels;
    }();
    return frame;
}

void BM_UnsharpMask(benchmark::State& state) {
    const std::vector<std::uint16_t>& source = SkyFrame();
    std::vector<std::uint16_t> target = source;
    const int radius = static_cast<int>(state.range(0));
    for (auto _ : state) {
        UnsharpMaskRows(source.data(), target.data(), radius, 1, 0, nullptr);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_UnsharpMask)->Arg(1)->Arg(3)->Arg(7);

void BM_MedianFilter(benchmark::State& state) {
    const std::vector<std::uint16_t>& source = SkyFrame();
    std::vector<std::uint16_t> target = source;
    const int radius = static_cast<int>(state.range(0));
    const int power = MEDIAN_POWER_DEFAULT;
    for (auto _ : state) {
        MedianFilterRows(source.data(), target.data(), radius, power, 0, nullptr);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_MedianFilter)->Arg(1)->Arg(2)->Arg(3);

// Argument: the kernel number; radius and divisor as the commands use them.
void BM_Convolve(benchmark::State& state) {
    struct Setting {
        int radius;
        int divisor;
    };
    constexpr Setting SETTINGS[KERNEL_COUNT] = {{1, 16}, {2, 80}, {1, 1}, {2, 1}, {2, 1}, {2, 1}};
    const int kernel = static_cast<int>(state.range(0));
    const std::vector<std::uint16_t>& source = SkyFrame();
    std::vector<std::uint16_t> target = source;
    for (auto _ : state) {
        ConvolveRows(source.data(), target.data(), SETTINGS[kernel].radius, kernel, SETTINGS[kernel].divisor, 0,
                     nullptr);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_Convolve)->DenseRange(0, KERNEL_COUNT - 1);

// In place, so every run starts from a fresh copy (the copy is included).
void BM_RemoveGradient(benchmark::State& state) {
    const std::vector<std::uint16_t>& source = SkyFrame();
    std::vector<std::uint16_t> frame(IMAGE_BUFFER_WORDS);
    for (auto _ : state) {
        std::copy(source.begin(), source.end(), frame.begin());
        RemoveGradient(frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_RemoveGradient);

}  // namespace
}  // namespace orvex

// Calibration and merging on a full 512 x 290 frame: the arithmetic alone,
// as the Merging commands and the sequencer run it on every new exposure.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "imaging/ImageStore.h"
#include "processing/Calibration.h"
#include "processing/Merge.h"

namespace orvex {
namespace {

// Noisy frames about `level` counts.
std::vector<std::uint16_t> NoisyFrame(int level, unsigned seed) {
    std::vector<std::uint16_t> pixels(IMAGE_BUFFER_WORDS);
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 40.0);
    for (int i = 0; i < IMAGE_WORDS; ++i) pixels[i] = static_cast<std::uint16_t>(level + noise(random));
    return pixels;
}

void BM_SubtractDarkFrame(benchmark::State& state) {
    const std::vector<std::uint16_t> image = NoisyFrame(3000, 1);
    const std::vector<std::uint16_t> dark = NoisyFrame(400, 2);
    std::vector<std::uint16_t> work = image;
    for (auto _ : state) {
        SubtractDarkFrame(work.data(), dark.data());
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_SubtractDarkFrame);

// The level and rows 1..289, as Apply Flat Field does.
void BM_ApplyFlatField(benchmark::State& state) {
    const std::vector<std::uint16_t> flat = NoisyFrame(20000, 3);
    std::vector<std::uint16_t> work = NoisyFrame(3000, 4);
    for (auto _ : state) {
        const double level = FlatFieldLevel(flat.data());
        for (int row = 1; row < IMAGE_ROWS; ++row) ApplyFlatFieldRow(work.data(), flat.data(), level, row);
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_ApplyFlatField);

void BM_AverageImages(benchmark::State& state) {
    const std::vector<std::uint16_t> other = NoisyFrame(3000, 5);
    std::vector<std::uint16_t> work = NoisyFrame(3000, 6);
    for (auto _ : state) {
        AverageImages(work.data(), other.data());
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_AverageImages);

// Adding with a shift of (5, 2), the base copied into the image store.
void BM_MergeImages(benchmark::State& state) {
    const std::vector<std::uint16_t> partner = NoisyFrame(3000, 7);
    std::vector<std::uint16_t> base = NoisyFrame(3000, 8);
    for (auto _ : state) {
        MergeImages(base.data(), partner.data(), 5, 2, false);
        benchmark::DoNotOptimize(images.mainImage.data());
    }
}
BENCHMARK(BM_MergeImages);

}  // namespace
}  // namespace orvex

// Our filters next to OpenCV's nearest equivalents on the same full frame
// (512 x 290, 16-bit), in one run, so their ratio can be read directly:
// - median 3 x 3: ours (conditional median, p = 0.6) / cv::medianBlur 3
// - 5 x 5 kernel: our Gaussian smoother (divisor 80) / cv::filter2D 5 x 5
// - box blur: our unsharp mask r = 3 (a 7 x 7 running box mean plus the
//   sharpening) / cv::blur 7 x 7
// Built only with -DORVEX_BENCH=ON where OpenCV is installed.

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "imaging/ImageStore.h"
#include "processing/ConvolveImage.h"
#include "processing/FilterKernels.h"
#include "processing/MedianFilter.h"
#include "processing/UnsharpMask.h"

namespace orvex {
namespace {

std::vector<std::uint16_t>& SkyFrame() {
    static std::vector<std::uint16_t> frame = [] {
        std::vector<std::uint16_t> pixels(IMAGE_BUFFER_WORDS);
        std::mt19937 random(1);
        std::normal_distribution<double> noise(0.0, 40.0);
        for (int i = 0; i < IMAGE_WORDS; ++i) pixels[i] = static_cast<std::uint16_t>(2000 + i % 700 + noise(random));
        for (int star = 0; star < 40; ++star) pixels[random() % IMAGE_WORDS] = 60000;
        return pixels;
    }();
    return frame;
}

cv::Mat SkyMat() { return cv::Mat(IMAGE_ROWS, IMAGE_STRIDE, CV_16U, SkyFrame().data()); }

// Argument: the window side, 3 or 5 (OpenCV's median takes no larger window
// on 16-bit pixels).
void BM_Ours_Median(benchmark::State& state) {
    std::vector<std::uint16_t> target = SkyFrame();
    const float power = MedianPower(MEDIAN_POWER_DEFAULT);
    const int radius = static_cast<int>(state.range(0)) / 2;
    for (auto _ : state) {
        MedianFilterRows(SkyFrame().data(), target.data(), radius, power, 0, nullptr);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_Ours_Median)->Arg(3)->Arg(5);

void BM_OpenCV_MedianBlur(benchmark::State& state) {
    cv::Mat source = SkyMat(), target;
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        cv::medianBlur(source, target, side);
        benchmark::DoNotOptimize(target.data);
    }
}
BENCHMARK(BM_OpenCV_MedianBlur)->Arg(3)->Arg(5);

void BM_Ours_Kernel5x5(benchmark::State& state) {
    std::vector<std::uint16_t> target = SkyFrame();
    for (auto _ : state) {
        ConvolveRows(SkyFrame().data(), target.data(), 2, KERNEL_GAUSSIAN, 80, 0, nullptr);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_Ours_Kernel5x5);

void BM_OpenCV_Filter2D5x5(benchmark::State& state) {
    cv::Mat source = SkyMat(), target;
    cv::Mat kernel(5, 5, CV_32F);
    for (int i = 0; i < 25; ++i) kernel.at<float>(i / 5, i % 5) = filterKernels[KERNEL_GAUSSIAN][i] / 80.0f;
    for (auto _ : state) {
        cv::filter2D(source, target, -1, kernel);
        benchmark::DoNotOptimize(target.data);
    }
}
BENCHMARK(BM_OpenCV_Filter2D5x5);

void BM_Ours_UnsharpBox7x7(benchmark::State& state) {
    std::vector<std::uint16_t> target = SkyFrame();
    for (auto _ : state) {
        UnsharpMaskRows(SkyFrame().data(), target.data(), 3, 1, 0, nullptr);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_Ours_UnsharpBox7x7);

void BM_OpenCV_Blur7x7(benchmark::State& state) {
    cv::Mat source = SkyMat(), target;
    for (auto _ : state) {
        cv::blur(source, target, cv::Size(7, 7));
        benchmark::DoNotOptimize(target.data);
    }
}
BENCHMARK(BM_OpenCV_Blur7x7);

}  // namespace
}  // namespace orvex

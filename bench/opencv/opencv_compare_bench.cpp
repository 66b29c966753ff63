// Each of our filters next to OpenCV's nearest whole operation on the same
// full 512 x 290 frame, with OpenCV on one thread:
//   unsharp mask r, k = 1        cv::blur (2r + 1)^2 + cv::addWeighted(2, -1)
//   median 3 x 3, 5 x 5 (p 0.6)  cv::medianBlur 3, 5 on 16-bit pixels
//   median 7 x 7                 cv::medianBlur 7 on 8-bit pixels (OpenCV has
//                                no larger 16-bit median)
//   the six kernels              cv::filter2D, 16-bit, float kernel / divisor
//   stretch table applied        a plain loop through a 65,536-entry table
// The operations take turns within each repetition, so a busy machine slows
// both sides of a ratio alike; each figure is the median over the
// repetitions of the thread's CPU time per call. Prints a table of
// ours / OpenCV: at or below 1.00 we are at least as fast.
// Built only with -DORVEX_BENCH=ON where OpenCV is installed
// (scripts/setup_bench.sh); run build-bench/bench/orvex_bench_opencv.

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "imaging/ImageStore.h"
#include "processing/ConvolveImage.h"
#include "processing/FilterKernels.h"
#include "processing/MedianFilter.h"
#include "processing/StretchTable.h"
#include "processing/UnsharpMask.h"

namespace orvex {
namespace {

constexpr int REPETITIONS = 15;
constexpr double BATCH_SECONDS = 0.02;  // calls per repetition: about this long

using Frame = std::vector<std::uint16_t>;

// A sky of about 2000 counts with noise, a tilt and stars; `noise` sets how
// flat it is.
Frame SkyFrame(double noise, unsigned seed) {
    Frame pixels(IMAGE_BUFFER_WORDS);
    std::mt19937 random(seed);
    std::normal_distribution<double> spread(0.0, noise);
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_STRIDE; ++x)
            pixels[y * IMAGE_STRIDE + x] = static_cast<std::uint16_t>(std::lround(2000 + x + 2 * y + spread(random)));
    for (int star = 0; star < 40; ++star) pixels[random() % IMAGE_WORDS] = 60000;
    return pixels;
}

const Frame& Sky() {
    static const Frame frame = SkyFrame(40.0, 1);
    return frame;
}

const Frame& FlatSky() {
    static const Frame frame = SkyFrame(4.0, 2);
    return frame;
}

cv::Mat MatOf(const Frame& frame) {
    return cv::Mat(IMAGE_ROWS, IMAGE_STRIDE, CV_16U, const_cast<std::uint16_t*>(frame.data()));
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One side of a comparison: `prepare` runs untimed before each call.
struct Side {
    Side(std::function<void()> run, std::function<void()> prepare = [] {})
        : run(std::move(run)), prepare(std::move(prepare)) {}
    std::function<void()> run;
    std::function<void()> prepare;
    int calls = 1;
    std::vector<double> seconds;  // per call, one entry per repetition
};

struct Comparison {
    std::string name;
    std::string anchor;
    Side ours, theirs;
};

void Measure(Side& side) {
    double total = 0;
    for (int call = 0; call < side.calls; ++call) {
        side.prepare();
        const double start = ThreadSeconds();
        side.run();
        total += ThreadSeconds() - start;
    }
    side.seconds.push_back(total / side.calls);
}

// Enough calls that one repetition of a side takes about BATCH_SECONDS.
void Calibrate(Side& side) {
    side.prepare();
    const double start = ThreadSeconds();
    side.run();
    const double once = std::max(ThreadSeconds() - start, 1e-6);
    side.calls = std::clamp(static_cast<int>(BATCH_SECONDS / once), 1, 10000);
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Buffers {
    Frame target = Sky();
    Frame stretched = Sky();
    cv::Mat blurred, result;
    cv::Mat sky8;
    std::vector<std::uint16_t> lookup = std::vector<std::uint16_t>(65536);
};

std::vector<Comparison> Comparisons(Buffers& b) {
    std::vector<Comparison> list;
    const cv::Mat sky = MatOf(Sky());
    const cv::Mat flat = MatOf(FlatSky());

    for (int radius : {1, 3, 7}) {
        const int side = 2 * radius + 1;
        list.push_back({"unsharp mask r " + std::to_string(radius), "blur + addWeighted",
                        {[&b, radius] { UnsharpMaskRows(Sky().data(), b.target.data(), radius, 1, 0, nullptr); }},
                        {[&b, sky, side] {
                             cv::blur(sky, b.blurred, cv::Size(side, side));
                             cv::addWeighted(sky, 2.0, b.blurred, -1.0, 0.0, b.result);
                         }}});
    }

    const int power = MEDIAN_POWER_DEFAULT;
    struct MedianCase {
        int radius;
        const Frame* frame;
        const char* frameName;
    };
    for (const MedianCase& m : {MedianCase{1, &Sky(), "sky"}, MedianCase{1, &FlatSky(), "flat sky"},
                                MedianCase{2, &Sky(), "sky"}, MedianCase{2, &FlatSky(), "flat sky"},
                                MedianCase{3, &Sky(), "sky"}}) {
        const int side = 2 * m.radius + 1;
        const cv::Mat source = m.radius == 3 ? b.sky8 : MatOf(*m.frame);
        list.push_back({"median " + std::to_string(side) + "x" + std::to_string(side) + " " + m.frameName,
                        std::string("medianBlur ") + std::to_string(side) + (m.radius == 3 ? " 8-bit" : " 16-bit"),
                        {[&b, m, power] { MedianFilterRows(m.frame->data(), b.target.data(), m.radius, power, 0, nullptr); }},
                        {[&b, source, side] { cv::medianBlur(source, b.result, side); }}});
    }

    struct KernelCase {
        const char* name;
        int kernel, radius, divisor;
    };
    const KernelCase kernels[] = {{"low pass 3x3", KERNEL_LOW_PASS, 1, 16},
                                  {"gaussian 5x5", KERNEL_GAUSSIAN, 2, 80},
                                  {"high pass low 3x3", KERNEL_HIGH_PASS_LOW, 1, 1},
                                  {"high pass high 5x5", KERNEL_HIGH_PASS_HIGH, 2, 1},
                                  {"smoother/sharper 5x5", KERNEL_SMOOTHER_SHARPER, 2, 1},
                                  {"bas relief 5x5", KERNEL_BAS_RELIEF, 2, 1}};
    for (const KernelCase& k : kernels) {
        const int side = 2 * k.radius + 1;
        cv::Mat weights(side, side, CV_32F);
        for (int i = 0; i < side * side; ++i)
            weights.at<float>(i / side, i % side) = static_cast<float>(filterKernels[k.kernel][i]) / static_cast<float>(k.divisor);
        list.push_back({k.name, "filter2D 16-bit",
                        {[&b, k] { ConvolveRows(Sky().data(), b.target.data(), k.radius, k.kernel, k.divisor, 0, nullptr); }},
                        {[&b, sky, weights] { cv::filter2D(sky, b.result, -1, weights); }}});
    }

    list.push_back({"stretch table applied", "65,536-entry lookup loop",
                    {[&b] { MapImageThroughStretchTable(b.stretched.data(), nullptr); },
                     [&b] { std::memcpy(b.stretched.data(), Sky().data(), IMAGE_WORDS * sizeof(std::uint16_t)); }},
                    {[&b] {
                         const std::uint16_t* in = Sky().data();
                         std::uint16_t* out = b.target.data();
                         const std::uint16_t* table = b.lookup.data();
                         for (int i = 0; i < IMAGE_WORDS; ++i) out[i] = table[in[i]];
                     }}});
    return list;
}

}  // namespace
}  // namespace orvex

int main() {
    using namespace orvex;
    cv::setNumThreads(1);

    Buffers buffers;
    MatOf(Sky()).convertTo(buffers.sky8, CV_8U, 1.0 / 256.0);
    // A square-root stretch, as the table of the program and as the plain
    // 65,536-entry table (value to value).
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i)
        stretchTable[i] = static_cast<std::uint16_t>(std::sqrt(static_cast<double>(i) / STRETCH_TABLE_MAX) * STRETCH_TABLE_MAX);
    for (int v = 0; v < 65536; ++v) buffers.lookup[v] = static_cast<std::uint16_t>(stretchTable[v >> 1] * 2);

    std::vector<Comparison> comparisons = Comparisons(buffers);
    for (Comparison& c : comparisons) {
        Calibrate(c.ours);
        Calibrate(c.theirs);
    }
    for (int repetition = 0; repetition < REPETITIONS; ++repetition)
        for (Comparison& c : comparisons) {
            Measure(c.ours);
            Measure(c.theirs);
        }

    std::printf("%d repetitions, median CPU time per call, OpenCV %s on %d thread\n\n", REPETITIONS,
                CV_VERSION, cv::getNumThreads());
    std::printf("%-24s %-28s %10s %10s %7s\n", "operation", "OpenCV anchor", "ours us", "OpenCV us", "ratio");
    for (const Comparison& c : comparisons) {
        const double ours = Median(c.ours.seconds);
        const double theirs = Median(c.theirs.seconds);
        std::printf("%-24s %-28s %10.1f %10.1f %7.2f\n", c.name.c_str(), c.anchor.c_str(), ours * 1e6, theirs * 1e6,
                    ours / theirs);
    }
    return 0;
}

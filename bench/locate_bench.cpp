// LocateStar as self-guiding runs it: one star in the 128 x 128 guiding
// frame, located in tenths, with the box sizes the settings offer (8 is the
// default, 15 the largest) and a box spanning almost the whole frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "base/PointerModes.h"
#include "guiding/GuidingState.h"
#include "guiding/GuidingFrame.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Background about 2000 with noise, and a Gaussian star (sigma 1.2 px, peak
// 40000) at (63.3, 62.6) of the guiding frame held in mainImage.
void DrawGuidingFrame() {
    std::uint32_t seed = 4711;
    for (int y = 0; y < GUIDING_FRAME_SIZE; ++y)
        for (int x = 0; x < GUIDING_FRAME_SIZE; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const double dx = x - 63.3, dy = y - 62.6;
            const double star = 40000 * std::exp(-(dx * dx + dy * dy) / (2 * 1.2 * 1.2));
            images.mainImage[y * GUIDING_FRAME_SIZE + x] = static_cast<std::uint16_t>(1980 + (seed >> 27) + star);
        }
}

void BM_LocateStarInGuidingFrame(benchmark::State& state) {
    ResetSettings();
    ResetPointerModes();
    ResetDisplayState();
    ResetGuidingState();
    ResetStarPositions();
    guidingLoop.guidingFrameActive = 1;
    DrawGuidingFrame();
    const auto r = static_cast<std::int32_t>(state.range(0));
    const std::int32_t centre = r < 63 ? 64 : 63;

    int failures = 0;
    for (auto _ : state) {
        failures += LocateStar(centre, centre, images.mainImage.data(), r);
        benchmark::DoNotOptimize(stars.starX);
        benchmark::ClobberMemory();
    }
    if (failures != 0 || stars.starX != 63 || stars.starY != 62) state.SkipWithError("the star was not found");
    state.SetItemsProcessed(state.iterations());
    guidingLoop.guidingFrameActive = 0;
}
BENCHMARK(BM_LocateStarInGuidingFrame)->ArgName("r")->Arg(8)->Arg(15)->Arg(63)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace orvex

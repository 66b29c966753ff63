// The main camera's frame path: laying a full frame of 290,000 reply bytes
// into mainImage (290 rows between 6-word margins), and the whole
// ReadMainFrame against the in-process simulator with no readout time,
// where the simulated sensor's rendering of the sky is most of the cost;
// and the guide camera's hot-pixel filter over a whole guide frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"
#include "camera/GuiderExposure.h"
#include "camera/MainExposure.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "settings/SettingsRecord.h"
#include "sim/CameraDevice.h"
#include "sim/SimDevice.h"

namespace orvex {
namespace {

void BM_AssembleFullFrame(benchmark::State& state) {
    static std::array<std::uint8_t, FULL_FRAME_BYTES> reply;
    std::uint32_t seed = 4711;
    for (std::uint8_t& byte : reply) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    for (auto _ : state) {
        AssembleFullFrame(reply.data(), images.mainImage);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FULL_FRAME_BYTES);
}
BENCHMARK(BM_AssembleFullFrame)->Unit(benchmark::kMicrosecond);

void BM_ReadMainFrameFromSimulator(benchmark::State& state) {
    VirtualClock clock;
    sim::SimConfig config = sim::SimConfig::Still();
    config.fullFrameReadoutMs = 0;
    config.noise = state.range(0) != 0;
    sim::CameraDevice camera(clock, config);
    sim::SimDevice device(camera);
    SetProgramClock(&clock);
    Device* previousDevice = SetProgramDevice(&device);
    ResetSettings();
    ResetUsbLink();
    ResetExposureSettings();
    ResetReadoutState();
    if (FindCamera() != FindResult::Ok) state.SkipWithError("the simulated camera was not found");

    exposure.exposureMs = 1000;  // camera-timed: the virtual clock makes the wait free
    for (auto _ : state) {
        if (ReadMainFrame(images.mainImage) != LinkResult::Ok) {
            state.SkipWithError("the simulated camera did not send a frame");
            break;
        }
        benchmark::ClobberMemory();
        camera.record().Clear();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FULL_FRAME_BYTES);
    SetProgramDevice(previousDevice);
    SetProgramClock(nullptr);
    ResetUsbLink();
}
BENCHMARK(BM_ReadMainFrameFromSimulator)->Arg(0)->Arg(1)->ArgName("noise")->Unit(benchmark::kMillisecond);

void BM_GuiderHotPixelFilter(benchmark::State& state) {
    std::uint32_t seed = 99;
    for (int i = 0; i < GUIDER_WORDS; ++i) {
        seed = seed * 1664525u + 1013904223u;
        images.guiderFrameA[i] = static_cast<std::uint16_t>(1500 + (seed >> 24));
    }
    for (auto _ : state) {
        FilterGuiderHotPixels(images.guiderFrameA.data(), images.guiderFrameB.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GuiderHotPixelFilter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex

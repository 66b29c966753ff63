// A contrast stretch on a full frame: building a curve's 32768-entry table,
// and applying it as the command does (undo copy, progress, the mapping of
// rows 0..289, then the redisplay that writes and reloads the bitmap).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Paths.h"
#include "processing/StretchCurves.h"
#include "processing/StretchTable.h"

namespace orvex {
namespace {

void UseTemporaryDrive() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) ? pattern : ".");
    }();
    SetDriveRoot(folder);
}

void BM_BuildPowerTable(benchmark::State& state) {
    for (auto _ : state) BuildPowerTable(2.0);
}
BENCHMARK(BM_BuildPowerTable);

void BM_ApplyStretchTable(benchmark::State& state) {
    UseTemporaryDrive();
    CreateGreyPalette();
    FillStartPattern();
    BuildLogTable();
    for (auto _ : state) {
        ApplyStretchTable();
        benchmark::DoNotOptimize(images.mainImage.data());
    }
}
BENCHMARK(BM_ApplyStretchTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvex

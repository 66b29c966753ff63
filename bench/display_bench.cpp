// One whole Redisplay as an exposure in a continuous mode runs it: build the
// view, stretch, palette, write the bitmap file and read it back the way the
// window loads it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

// Shows nothing, but loads the bitmap file for real, as the window does.
class LoadingUi final : public Ui {
public:
    int MessageBox(const std::string&, const std::string&, BoxIcon) override {
        ++boxes;
        return MB_OK;
    }
    void Beep() override {}
    CursorShape SetCursor(CursorShape shape) override { return shape; }
    void OpenProgress(const std::string&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
    void RepaintMainWindow() override {}
    void SetMainCaption(const std::string&) override {}
    bool LoadDisplayBitmap(const std::string& path) override { return ReadDisplayBitmap(path, shown); }
    void ShowDisplayPicture(const DisplayPicture&) override {}
    void AdjustScroller() override {}
    void MovePointerBy(int, int) override {}
    FileDialogResult FileDialog(const FileDialogOptions&) override { return {}; }
    DialogResult RunModal(const ModalRequest&) override { return DialogResult::Cancel; }
    PumpResult PumpMessages() override { return {}; }

    DisplayBitmap shown;
    int boxes = 0;
};

// A sky-like frame: a low background with noise and a few bright pixels.
void FillSky() {
    std::uint32_t seed = 12345;
    for (int i = 0; i < IMAGE_WORDS; ++i) {
        seed = seed * 1664525u + 1013904223u;
        std::uint16_t v = static_cast<std::uint16_t>(9000 + (seed >> 20));
        if ((seed & 0x3FF) == 0) v = 60000;
        images.mainImage[i] = v;
    }
}

// Drive c: in a temporary folder for the life of the benchmark.
class TempDrive {
public:
    TempDrive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        previous_ = DriveRoot();
        SetDriveRoot(folder_);
    }
    ~TempDrive() {
        SetDriveRoot(previous_);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    bool Ok() const { return !folder_.empty(); }

private:
    std::string folder_;
    std::string previous_;
};

// Arguments: Vyra7 geometry (0/1), display stretch (0/1).
void BM_Redisplay(benchmark::State& state) {
    TempDrive drive;
    if (!drive.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    static LoadingUi loadingUi;
    Ui* previousUi = SetUi(&loadingUi);
    ResetDisplayState();
    FillStartPattern();
    FillSky();
    display.vyra7Geometry = static_cast<std::int32_t>(state.range(0));
    display.displayStretch = static_cast<std::int32_t>(state.range(1));
    loadingUi.boxes = 0;

    for (auto _ : state) {
        Redisplay();
        benchmark::DoNotOptimize(loadingUi.shown.pixels.data());
    }
    if (loadingUi.boxes != 0) state.SkipWithError("the pipeline reported a failure");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(loadingUi.shown.width) *
                            loadingUi.shown.height);
    SetUi(previousUi);
}
BENCHMARK(BM_Redisplay)
    ->ArgNames({"vyra7", "stretch"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The steps that do not touch the disk, to tell CPU from file-system time.
void BM_BuildDisplayImage(benchmark::State& state) {
    ResetDisplayState();
    FillSky();
    display.vyra7Geometry = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        BuildDisplayImage();
        benchmark::DoNotOptimize(images.displayImage.data());
    }
}
BENCHMARK(BM_BuildDisplayImage)->ArgName("vyra7")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ApplyDisplayStretch(benchmark::State& state) {
    ResetDisplayState();
    FillSky();
    display.vyra7Geometry = static_cast<std::int32_t>(state.range(0));
    BuildDisplayImage();
    for (auto _ : state) {
        FindDisplayMin(images.displayImage.data(), false, display.vyra7Geometry != 0);
        ApplyDisplayStretch(images.displayImage.data(), display.vyra7Geometry != 0);
        benchmark::DoNotOptimize(images.displayImage.data());
    }
}
BENCHMARK(BM_ApplyDisplayStretch)->ArgName("vyra7")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvex

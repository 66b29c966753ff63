// The per-frame path of a run of exposures after the read: automatic dark
// subtraction and flat field, the merge of the series, and FinishFrame
// (history lines, Redisplay with its bitmap file, the automatic FITS save
// and its settings copy) -- the time from the end of the read to the frame
// shown and saved. Files go to a temporary drive c:.
//
// BM_FramePath: a later frame of the command, the calibration frames cached
//   (arg 0 merges on the star, 1 on the band profiles).
// BM_FramePathFirstFrame: the first frame of a command, which also reads
//   the dark and flat files (raw image files, 295,800 bytes each).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "files/AutoSave.h"
#include "files/FileCommands.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"
#include "platform/Paths.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using Frame = std::vector<std::uint16_t>;

// Sky about `level` with read noise, and a few stars in the profile band
// (rows 100..199, columns 200..299), the brightest the guide star at (250, 150).
Frame SkyFrame(int level, unsigned seed) {
    Frame frame(IMAGE_BUFFER_WORDS);
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 40.0);
    for (int i = 0; i < IMAGE_WORDS; ++i) frame[i] = static_cast<std::uint16_t>(level + noise(random));
    const int stars[][3] = {{250, 150, 30000}, {220, 120, 12000}, {281, 139, 16000}, {236, 185, 20000}};
    for (const auto& s : stars)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int fall = (std::abs(dx) + std::abs(dy)) * 2;
                frame[(s[1] + dy) * IMAGE_STRIDE + s[0] + dx] = static_cast<std::uint16_t>(s[2] / (1 + fall));
            }
    return frame;
}

// A raw image file of the frame's 290 rows.
void WriteRaw(const std::string& path, const Frame& frame) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_COLUMNS; ++x) {
            const std::uint16_t word = frame[y * IMAGE_STRIDE + x];
            const char bytes[2] = {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
            out.write(bytes, 2);
        }
}

// Drive c: in a temporary folder with dark and flat files; a run of
// exposures with every switch on, as the sequencer sets it up.
class FramePathSetup {
public:
    explicit FramePathSetup(bool byProfiles) {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
        previousRoot_ = DriveRoot();
        SetDriveRoot(root_);
        ResetProgramState();
        WriteRaw(MapPath("c:\\dark.def"), SkyFrame(400, 1));
        WriteRaw(MapPath("c:\\flat.def"), SkyFrame(20000, 2));
        fileChoices.darkFramePath = "c:\\dark.def";
        fileChoices.flatFramePath = "c:\\flat.def";
        cameraDialog.autoRemoveDark = cameraDialog.autoApplyFlat = cameraDialog.autoSaveImage = 1;
        cameraDialog.alternativeSlewMethod = byProfiles;
        cameraDialog.numberOfExposures = 99;
        sequencer.seriesLength = 99;
        sequencer.autoMerge = 1;
        stars.starX = 250;
        stars.starY = 150;
        ResetSeriesMergeState();
        frame_ = SkyFrame(3000, 3);
    }
    ~FramePathSetup() {
        SetDriveRoot(previousRoot_);
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }

    // The new frame lands in mainImage, as the read leaves it.
    void Read() const { std::copy(frame_.begin(), frame_.end(), images.mainImage.begin()); }
    // The saved file goes again, so the folder stays small.
    static void RemoveSavedFile() {
        std::error_code ec;
        std::filesystem::remove(AutoSaveFilePath(settings.lastNum), ec);
    }
    bool Ready() const { return !root_.empty(); }

private:
    std::string root_;
    std::string previousRoot_;
    Frame frame_;
};

void BM_FramePath(benchmark::State& state) {
    FramePathSetup setup(state.range(0) != 0);
    if (!setup.Ready()) state.SkipWithError("no temporary folder");
    setup.Read();
    ProcessNewFrame(sequencer, images.mainImage);  // the first frame reads the calibration files
    FinishFrame(sequencer, images.mainImage);
    for (auto _ : state) {
        state.PauseTiming();
        setup.Read();
        FramePathSetup::RemoveSavedFile();
        state.ResumeTiming();
        ProcessNewFrame(sequencer, images.mainImage);
        FinishFrame(sequencer, images.mainImage);
    }
    if (!sequencer.darkLoaded || !sequencer.flatLoaded) state.SkipWithError("the calibration frames were not taken");
    FramePathSetup::RemoveSavedFile();
}
BENCHMARK(BM_FramePath)->Arg(0)->Arg(1)->ArgName("byProfiles")->Unit(benchmark::kMillisecond);

void BM_FramePathFirstFrame(benchmark::State& state) {
    FramePathSetup setup(false);
    if (!setup.Ready()) state.SkipWithError("no temporary folder");
    for (auto _ : state) {
        state.PauseTiming();
        setup.Read();
        FramePathSetup::RemoveSavedFile();
        sequencer.darkLoaded = sequencer.flatLoaded = 0;  // a new camera command
        ResetSeriesMergeState();
        state.ResumeTiming();
        ProcessNewFrame(sequencer, images.mainImage);
        FinishFrame(sequencer, images.mainImage);
    }
    FramePathSetup::RemoveSavedFile();
}
BENCHMARK(BM_FramePathFirstFrame)->Unit(benchmark::kMillisecond);

// The steps one by one, calibration cached, to see where the time goes.
void BM_FramePathStep(benchmark::State& state) {
    FramePathSetup setup(false);
    setup.Read();
    ProcessNewFrame(sequencer, images.mainImage);
    FinishFrame(sequencer, images.mainImage);
    const int step = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        setup.Read();
        FramePathSetup::RemoveSavedFile();
        state.ResumeTiming();
        switch (step) {
            case 0: (void)AutoSubtractDark(sequencer, images.mainImage); break;
            case 1: (void)AutoApplyFlat(sequencer, images.mainImage); break;
            case 2: (void)MergeByStar(sequencer, images.mainImage, images.secondImage); break;
            case 3: FinishFrame(sequencer, images.mainImage); break;
        }
    }
    FramePathSetup::RemoveSavedFile();
}
BENCHMARK(BM_FramePathStep)->DenseRange(0, 3)->ArgName("dark_flat_merge_finish")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex

// The cost of an automatic save (the FITS file and the settings copy) with
// the syncs that make both survive a power cut, and the same writes without
// them. Files go to a temporary drive c: on the machine's own disk (TMPDIR);
// each saved image is removed between iterations, untimed.
//
// BM_AutoSaveSynced: AutoSaveFits as the program runs it.
// BM_AutoSaveUnsynced: the same bytes through the same steps (temporary
//   file, no-replace rename, settings copy) without a sync.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ProgramState.h"
#include "files/AutoSave.h"
#include "files/FitsWriter.h"
#include "imaging/ImageStore.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

class AutoSaveSetup {
public:
    AutoSaveSetup() {
        std::string pattern = (fs::temp_directory_path() / "orvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
        previousRoot_ = DriveRoot();
        SetDriveRoot(root_);
        ResetProgramState();
        CreateAutoSaveFolder();
    }
    ~AutoSaveSetup() {
        SetDriveRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    AutoSaveSetup(const AutoSaveSetup&) = delete;
    AutoSaveSetup& operator=(const AutoSaveSetup&) = delete;

    static void RemoveSavedFile() { fs::remove(AutoSaveFilePath(settings.lastNum)); }

private:
    std::string root_;
    std::string previousRoot_;
};

void BM_AutoSaveSynced(benchmark::State& state) {
    AutoSaveSetup setup;
    for (auto _ : state) {
        if (AutoSaveFits(images.mainImage.data()) != AutoSaveResult::Ok) state.SkipWithError("save failed");
        state.PauseTiming();
        AutoSaveSetup::RemoveSavedFile();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoSaveSynced)->Unit(benchmark::kMillisecond)->Iterations(200);

bool SaveUnsynced() {
    settings.lastNum = NextAutoSaveNumber(settings.lastNum);
    AtomicFile image(AutoSaveFilePath(settings.lastNum), Durability::Rebuildable);
    if (!WriteFitsContent(image, images.mainImage.data(), false) ||
        image.CommitAsNew(AutoSaveFilePath(settings.lastNum)) != CommitResult::Ok)
        return false;
    const SettingsBytes bytes = EncodeSettings(settings);
    AtomicFile copy(MapPath(SETTINGS_COPY_FILE), Durability::Rebuildable);
    return copy.Write(bytes.data(), bytes.size()) && copy.Commit();
}

void BM_AutoSaveUnsynced(benchmark::State& state) {
    AutoSaveSetup setup;
    for (auto _ : state) {
        if (!SaveUnsynced()) state.SkipWithError("save failed");
        state.PauseTiming();
        AutoSaveSetup::RemoveSavedFile();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoSaveUnsynced)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace orvex

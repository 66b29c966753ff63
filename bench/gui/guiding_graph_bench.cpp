// What the guiding graph costs a guiding loop per frame: noting the frame
// (its line in the guide log included), the statistics the window shows,
// and drawing the graph of 400 frames.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "autoguiding/qt/GuidingGraphPlot.h"
#include "guiding/GuidingRecord.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "settings/SettingsRecord.h"

namespace {

using namespace orvex;

VirtualClock benchClock;

// Starts from an empty record and notes `frames` frames whose errors follow slow sine and cosine
// waves, with the RA direction alternating and the pulse cycling through 40..139 ms; frame 101,
// for example, goes west for 41 ms.
void FillRecord(std::int32_t frames) {
    ResetGuidingRecord();
    for (std::int32_t i = 0; i < frames; ++i) {
        GuidedFrame f;
        f.error = {0.3 * std::sin(i * 0.1), 0.2 * std::cos(i * 0.07)};
        f.raDirection = i % 2 ? 'w' : 'e';
        f.raPulseMs = 40 + i % 100;
        NoteGuidedFrame(f);
    }
}

// Drive c: maps to a fixed temporary folder with the autosave folder on it, so each noted frame's
// guide-log line is written to the machine's disk; the folder is removed after the run ends.
void BM_NoteFrameWithLog(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "orvex-graph-bench").string();
    std::filesystem::create_directories(folder);
    SetDriveRoot(folder);
    settings.autoSaveDirName = "c:\\autosave";
    BeginGuidingRun(GuidingRunKind::GuideCamera);
    GuidedFrame f;
    f.error = {0.12, -0.08};
    f.raDirection = 'w';
    f.raPulseMs = 55;
    for (auto _ : state) NoteGuidedFrame(f);
    EndGuidingRun();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NoteFrameWithLog);

void BM_StatisticsOf400Frames(benchmark::State& state) {
    FillRecord(GUIDING_RECORD_FRAMES);
    for (auto _ : state) benchmark::DoNotOptimize(RecentGuidingStats(GUIDING_RECORD_FRAMES));
}
BENCHMARK(BM_StatisticsOf400Frames);

void BM_DrawGraphOf400Frames(benchmark::State& state) {
    FillRecord(GUIDING_RECORD_FRAMES);
    // Each iteration opens a fresh QPainter, which is destroyed at the end of the loop body, so
    // one painting ends before the next begins.
    QImage picture(600, 240, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&picture);
        GuidingGraphPlot::Render(p, QRectF(picture.rect()), GUIDING_RECORD_FRAMES);
    }
}
BENCHMARK(BM_DrawGraphOf400Frames);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any platform the caller already chose; otherwise Qt draws
    // offscreen without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // The clock is installed before any benchmark runs, so guiding code reads the virtual clock
    // instead of waiting on real time.
    SetProgramClock(&benchClock);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

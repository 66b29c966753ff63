/*
 * Keeps the record of a guiding run: a ring of recent frames in guidingRecord, a CSV log per
 * night, a saturation count, statistics and the graph window. BeginGuidingRun ends any run in
 * progress and resets the state, keeping the last summary. It then picks the log and writes the
 * start line, the settings and the column names. NoteGuidedFrame and NoteGuidingEvent append
 * lines, and EndGuidingRun writes the saturation tally, the stop event and the summary line. The
 * graph window is registered once and opened, refreshed or closed only through these functions,
 * with graphOpen tracking its state. A failed log write sets logFailed without stopping anything.
 */
#include "guiding/GuidingRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/FormatText.h"
#include "camera/ExposureSettings.h"
#include "camera/GuideCameraSettings.h"
#include "files/AutoSave.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/TrainedValues.h"
#include "platform/AppendFile.h"
#include "platform/FileSystem.h"
#include "settings/SettingsRecord.h"

namespace orvex {

GuidingRecordState guidingRecord;

namespace {

ModelessWindow*& GraphWindow() {
    // Null until SetGuidingGraphWindow; every use checks for null.
    static ModelessWindow* window = nullptr;
    return window;
}
bool graphOpen = false;

// Dates the log by the evening a night began: 02:30 on the 15th, less twelve hours, is 14:30 on
// the 14th, so the file is guide-…-14.csv.
constexpr std::int64_t HALF_DAY_MS = 12LL * 60 * 60 * 1000;

std::string TimeText(const CalendarTime& t) {
    return FormatText("%04d-%02d-%02d %02d:%02d:%02d.%02d", t.year, t.month, t.day, t.hour, t.minute, t.second,
                  t.hundredths);
}

std::string Now() { return TimeText(ProgramClock().LocalTime()); }

}  // namespace

const char* GuidingRunKindName(GuidingRunKind kind) {
    switch (kind) {
        case GuidingRunKind::MainCamera: return "main camera";
        case GuidingRunKind::SelfGuided: return "self-guided exposure";
        case GuidingRunKind::GuideCamera: return "guide camera";
        case GuidingRunKind::GuideCameraTraining: return "guide camera training";
        case GuidingRunKind::MainCameraTraining: return "main camera training";
    }
    // Reached only for a value outside the listed kinds, which gets an empty name.
    return "";
}

namespace {

bool GuidesOnGuideCamera(GuidingRunKind kind) {
    return kind == GuidingRunKind::GuideCamera || kind == GuidingRunKind::GuideCameraTraining;
}

void WriteLog(const std::string& lines) {
    if (guidingRecord.logPath.empty()) return;
    // A failure latches logFailed, and later lines are still attempted.
    if (!AppendToFile(guidingRecord.logPath, lines)) guidingRecord.logFailed = true;
}

// std::to_string writes doubles with six decimals and integers plainly.
std::string Setting(const char* name, auto value) { return std::string("setting,") + name + "," + std::to_string(value) + "\n"; }

// What this kind of run guides with: the rates, backlash and hysteresis it
// corrects by, the trained values, and the camera's exposure.
std::string SettingLines(GuidingRunKind kind) {
    std::string lines = std::string("setting,camera,") + (GuidesOnGuideCamera(kind) ? "guide" : "main") + "\n";
    lines += std::string("setting,telescopeGuiding,") + settings.telescopeGuiding + "\n";
    if (GuidesOnGuideCamera(kind)) {
        lines += Setting("exposureMs", guideCamera.guiderExposureMs);
        lines += Setting("guiderRaPixelsPerSec", settings.guiderRaPixelsPerSec);
        lines += Setting("guiderDecPixelsPerSec", settings.guiderDecPixelsPerSec);
        lines += Setting("guiderRaBacklash", settings.guiderRaBacklash);
        lines += Setting("guiderDecBacklash", settings.guiderDecBacklash);
        lines += Setting("guiderHysteresisRa", settings.guiderHysteresisRa);
        lines += Setting("guiderHysteresisDec", settings.guiderHysteresisDec);
        lines += Setting("useTrainedValues", trained.useTrainedValues);
        lines += Setting("ignoreRaAngle", settings.ignoreRaAngle ? 1 : 0);
        // What the corrections really guide with, by the rule they follow.
        lines += Setting("guidesWithTrainedValues", GuidesWithTrainedValues() ? 1 : 0);
        lines += Setting("latestRaRate", trained.latestRaRate);
        lines += Setting("latestDecRate", trained.latestDecRate);
        lines += Setting("latestRaBacklash", trained.latestRaBacklash);
        lines += Setting("latestDecBacklash", trained.latestDecBacklash);
        lines += Setting("latestRaAngle", trained.latestRaAngle);
    } else {
        lines += Setting("exposureMs", exposure.exposureMs);
        lines += Setting("raPixelsPerSec", settings.raPixelsPerSec);
        lines += Setting("decPixelsPerSec", settings.decPixelsPerSec);
        lines += Setting("raBacklash", settings.raBacklash);
        lines += Setting("decBacklash", settings.decBacklash);
        lines += Setting("hysteresisRa", settings.hysteresisRa);
        lines += Setting("hysteresisDec", settings.hysteresisDec);
    }
    // The fields after the camera branch are logged for every kind of run.
    lines += Setting("ignoreDrift", settings.ignoreDrift ? 1 : 0);
    lines += FormatText("setting,focalLengthMm,%g\n", guidingPreferences.focalLengthMm);
    return lines;
}

// A zero letter, meaning no pulse, leaves the direction column empty.
std::string Direction(char letter) { return letter ? std::string(1, letter) : std::string(); }

std::string SummaryLine(const GuidingStats& s) {
    const PixelScale scale = GuidingPixelScale();
    std::string line = "summary," + Now() +
                       FormatText(",%d,%.3f,%.3f,%.3f,%.3f,%.3f", s.frames, s.rmsRa, s.rmsDec, s.rmsTotal, s.peakRa, s.peakDec);
    // Without a known scale, four empty fields keep the summary's column count. At 1 arcsec/px,
    // RMS 0.6 and 0.8 px give a total of 1.00 arcsec.
    if (scale.Known())
        line += FormatText(",%.2f,%.2f,%.2f,%.2f", s.rmsRa * scale.x, s.rmsDec * scale.y,
                       std::sqrt(s.rmsRa * scale.x * s.rmsRa * scale.x + s.rmsDec * scale.y * s.rmsDec * scale.y),
                       std::max(s.peakRa * scale.x, s.peakDec * scale.y));
    else
        line += ",,,,";
    return line + "\n";
}

}  // namespace

void ResetGuidingRecord() { guidingRecord = GuidingRecordState{}; }

void SetGuidingGraphWindow(ModelessWindow* window) {
    GraphWindow() = window;
    // A newly registered window starts as closed.
    graphOpen = false;
}

void OpenGuidingGraph() {
    // Opening an open graph only refreshes it.
    if (graphOpen) {
        RefreshGuidingGraph();
        return;
    }
    graphOpen = true;
    if (GraphWindow()) GraphWindow()->Open();
}

void RefreshGuidingGraph() {
    if (graphOpen && GraphWindow()) GraphWindow()->Refresh();
}

void CloseGuidingGraph() {
    if (!graphOpen) return;
    graphOpen = false;
    if (GraphWindow()) GraphWindow()->Close();
}

bool GuidingGraphOpen() { return graphOpen; }

std::string GuideLogPath(const CalendarTime& now) {
    const CalendarTime evening = AddMilliseconds(now, -HALF_DAY_MS);
    const std::string folder = ParentFolder(AutoSaveFilePath(1));
    // Without an autosave folder there is no log, and WriteLog then writes nothing.
    if (folder.empty()) return "";
    return JoinPath(folder, FormatText("guide-%04d-%02d-%02d.csv", evening.year, evening.month, evening.day));
}

void BeginGuidingRun(GuidingRunKind kind) {
    // Ending first writes the old run's stop and summary to its own log.
    if (guidingRecord.running) EndGuidingRun();
    // The summary is carried across the reset, so the previous run's text stays available.
    const std::string summary = guidingRecord.lastSummary;
    ResetGuidingRecord();
    guidingRecord.lastSummary = summary;
    guidingRecord.running = true;
    guidingRecord.kind = kind;
    guidingRecord.startMs = ProgramNowMs();
    guidingRecord.logPath = GuideLogPath(ProgramClock().LocalTime());
    // The folder result is ignored; a failure shows up later as logFailed.
    if (!guidingRecord.logPath.empty()) static_cast<void>(CreateFolders(ParentFolder(guidingRecord.logPath)));
    // The column line names the thirteen fields each frame line writes.
    WriteLog("run," + Now() + ",start," + GuidingRunKindName(kind) + "\n" + SettingLines(kind) +
             "columns,time,frame,x,y,errRa,errDec,raDirection,raMs,decDirection,decMs,peak,lost\n");
    RefreshGuidingGraph();
}

bool SaturatedOn(GuidingRunKind kind, std::int32_t peak) {
    return peak >= (GuidesOnGuideCamera(kind) ? GUIDE_CAMERA_CEILING : MAIN_CAMERA_CEILING);
}

std::string GuideStarSaturationText() {
    return guidingRecord.running && guidingRecord.newestSaturated ? GUIDE_STAR_SATURATED : "";
}

namespace {

// Counts a frame whose star is saturated; the first of the run goes into
// the log with the remedy.
void NoteSaturation(const GuidedFrame& frame) {
    // A lost frame never counts as saturated, and the flag reflects only the newest frame.
    guidingRecord.newestSaturated = !frame.lost && SaturatedOn(guidingRecord.kind, frame.peak);
    if (!guidingRecord.newestSaturated) return;
    // Only the first saturated frame logs the remedy; the rest are counted for the tally at the
    // end.
    if (++guidingRecord.saturatedFrames == 1)
        NoteGuidingEvent(GUIDE_STAR_SATURATED, FormatText("frame %d peak %d: shorter guide exposure or another star",
                                                          frame.number, frame.peak));
}

}  // namespace

void NoteGuidedFrame(GuidedFrame frame) {
    // Frames are numbered from 1. Slot (number - 1) mod GUIDING_RECORD_FRAMES overwrites the
    // oldest one once the ring is full.
    frame.number = ++guidingRecord.frames;
    // A timeMs of 0 counts as unset and takes the current time.
    if (frame.timeMs == 0) frame.timeMs = ProgramNowMs();
    guidingRecord.recent[(frame.number - 1) % GUIDING_RECORD_FRAMES] = frame;
    // A lost frame measured nothing: its place, errors and peak are left
    // empty rather than written as a star at 0, 0.
    const std::string measured =
        frame.lost ? std::string(",,,")
                   : FormatText("%.1f,%.1f,%.3f,%.3f", frame.starX, frame.starY, frame.error.ra, frame.error.dec);
    const std::string peak = frame.lost ? std::string() : FormatText("%d", frame.peak);
    WriteLog("frame," + Now() + FormatText(",%d,", frame.number) + measured + "," + Direction(frame.raDirection) +
             FormatText(",%d,", frame.raPulseMs) + Direction(frame.decDirection) +
             FormatText(",%d,", frame.decPulseMs) + peak + (frame.lost ? ",1\n" : ",0\n"));
    // A lost star also gets its own event line after the frame line.
    if (frame.lost) NoteGuidingEvent("lost star");
    NoteSaturation(frame);
    RefreshGuidingGraph();
}

void NoteGuidingEvent(const std::string& what, const std::string& detail) {
    WriteLog("event," + Now() + "," + what + (detail.empty() ? "" : "," + detail) + "\n");
}

void EndGuidingRun() {
    if (!guidingRecord.running) return;
    // The stats are taken before the events are written, over at most the ring's worth of frames.
    const GuidingStats stats = RecentGuidingStats(GUIDING_RECORD_FRAMES);
    if (guidingRecord.saturatedFrames > 0)
        NoteGuidingEvent(GUIDE_STAR_SATURATED,
                         FormatText("%d of %d frames", guidingRecord.saturatedFrames, guidingRecord.frames));
    NoteGuidingEvent("stop");
    WriteLog(SummaryLine(stats));
    guidingRecord.lastSummary = GuidingSummaryText(stats);
    guidingRecord.running = false;
    RefreshGuidingGraph();
}

void NoteSavedImage(const std::string& path) {
    // Uses today's log path, not the run's. It appends only to a log that already exists, so a
    // saved image creates no log on its own.
    const std::string log = GuideLogPath(ProgramClock().LocalTime());
    if (log.empty() || !IsRegularFile(log)) return;
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!AppendToFile(log, "event," + Now() + ",saved," + name + "\n")) guidingRecord.logFailed = true;
}

GuidingStats RecentGuidingStats(std::int32_t frames) {
    // Asking for 50 frames with 30 recorded gives count 30, and n runs from 1 to 30. Lost frames
    // are skipped, so the stats may cover fewer.
    const std::int32_t count = std::min({frames, guidingRecord.frames, GUIDING_RECORD_FRAMES});
    std::vector<AxisErrors> errors;
    errors.reserve(static_cast<size_t>(std::max(count, 0)));
    for (std::int32_t n = guidingRecord.frames - count + 1; n <= guidingRecord.frames; ++n) {
        const GuidedFrame& frame = guidingRecord.recent[(n - 1) % GUIDING_RECORD_FRAMES];
        if (!frame.lost) errors.push_back(frame.error);
    }
    return StatsOf(errors.data(), static_cast<std::int32_t>(errors.size()));
}

PixelScale GuidingPixelScale() {
    // A guide-camera run gets a default scale, with no arc-seconds.
    if (GuidesOnGuideCamera(guidingRecord.kind)) return {};
    return ScaleOf(MAIN_PIXEL_WIDTH_UM, MAIN_PIXEL_HEIGHT_UM, guidingPreferences.focalLengthMm);
}

std::string GuidingSummaryText(const GuidingStats& s) {
    const PixelScale scale = GuidingPixelScale();
    // An axis shows arc-seconds in parentheses only when its scale is above 0.
    auto both = [&](double pixels, double arcsecPerPixel) {
        return arcsecPerPixel > 0 ? FormatText("%.2f (%.2f\")", pixels, pixels * arcsecPerPixel) : FormatText("%.2f", pixels);
    };
    // Computed every time, but shown only when the scale is known.
    const double totalArcsec = std::sqrt(std::pow(s.rmsRa * scale.x, 2) + std::pow(s.rmsDec * scale.y, 2));
    return "RMS RA " + both(s.rmsRa, scale.x) + " Dec " + both(s.rmsDec, scale.y) + " total " +
           (scale.Known() ? FormatText("%.2f (%.2f\")", s.rmsTotal, totalArcsec) : FormatText("%.2f", s.rmsTotal)) +
           " px, peak RA " + both(s.peakRa, scale.x) + " Dec " + both(s.peakDec, scale.y) + FormatText(" px (%d frames)", s.frames);
}

}  // namespace orvex

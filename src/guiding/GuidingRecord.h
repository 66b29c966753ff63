#pragma once
// What each guiding run did, frame by frame: kept for the Guiding Graph
// window and its statistics, and written to the night's guide log in the
// auto-save folder ("guide-YYYY-MM-DD.csv", the date of the evening the
// night began). Every guiding loop and training begins and ends a run; the
// corrections note each frame; the automatic save notes each image's name.
//
// The log is CSV, one record a line, its kind in the first field:
//   run,<time>,start,<mode>             a run begins
//   setting,<name>,<value>              what the run guides with
//   columns,<names of a frame line...>  before the run's first frame
//   frame,<time>,<n>,<x>,<y>,<errRa>,<errDec>,<raDir>,<raMs>,<decDir>,<decMs>,<peak>,<lost>
//                                       a lost frame (<lost> 1) leaves <x>
//                                       to <errDec> and <peak> empty
//   event,<time>,<what>[,<detail>]      lost star, saved image, dither, settle,
//                                       guide star saturated, stop
//   summary,<time>,<frames>,<rms ra>,<rms dec>,<rms total>,<peak ra>,<peak dec>,<same four in ">
// Times are local, "YYYY-MM-DD HH:MM:SS.hh".

#include <array>
#include <cstdint>
#include <string>

#include "base/ModelessWindow.h"
#include "guiding/GuidingStatistics.h"
#include "platform/Clock.h"

namespace orvex {

enum class GuidingRunKind { MainCamera, SelfGuided, GuideCamera, GuideCameraTraining, MainCameraTraining };

// "main camera", "self-guided exposure", ... as the log and the graph name it.
const char* GuidingRunKindName(GuidingRunKind kind);

// The frames the graph can show.
constexpr std::int32_t GUIDING_RECORD_FRAMES = 400;

struct GuidedFrame {
    std::int64_t timeMs = 0;  // program clock when measured (0: when noted)
    std::int32_t number = 0;  // 1.. within the run
    double starX = 0, starY = 0;  // where the star was found, frame pixels
    AxisErrors error;  // pixels, before the correction
    char raDirection = 0;         // 0 for no pulse
    std::int32_t raPulseMs = 0;
    char decDirection = 0;
    std::int32_t decPulseMs = 0;
    std::int32_t peak = 0;  // the star's brightest pixel
    bool lost = false;
};

struct GuidingRecordState {
    bool running = false;
    GuidingRunKind kind = GuidingRunKind::MainCamera;
    std::int64_t startMs = 0;
    std::int32_t frames = 0;  // frames noted in the current (or last) run
    // The newest GUIDING_RECORD_FRAMES frames of the run, frame n at
    // [(n - 1) % GUIDING_RECORD_FRAMES].
    std::array<GuidedFrame, GUIDING_RECORD_FRAMES> recent{};
    // Frames of the run whose star reached the camera's ceiling, and whether
    // the newest one did.
    std::int32_t saturatedFrames = 0;
    bool newestSaturated = false;
    // The closing line of the last run that ended ("" before one has).
    std::string lastSummary;
    // The log this run writes to, and whether a write to it failed.
    std::string logPath;
    bool logFailed = false;
};

extern GuidingRecordState guidingRecord;

void ResetGuidingRecord();

// The Guiding Graph window (not owned; nullptr removes). Each noted frame
// redraws it when open.
void SetGuidingGraphWindow(ModelessWindow* window);
void OpenGuidingGraph();
void RefreshGuidingGraph();
void CloseGuidingGraph();
bool GuidingGraphOpen();

// A star whose brightest pixel reaches the ceiling of the frame it was
// found on has a flat top, and its centre is poorly measured: the main
// camera's 16-bit ceiling (which the guiding frames' stretch reaches
// sooner), or on the guide camera the top of its 8-bit reading (its byte
// 255 in the high byte, or what the gain saturated).
constexpr std::int32_t MAIN_CAMERA_CEILING = 65535;
constexpr std::int32_t GUIDE_CAMERA_CEILING = 0xFF00;
bool SaturatedOn(GuidingRunKind kind, std::int32_t peak);

// What the guiding windows show while the run's newest frame has a
// saturated star: "guide star saturated"; "" otherwise.
constexpr const char* GUIDE_STAR_SATURATED = "guide star saturated";
std::string GuideStarSaturationText();

// A run begins: a fresh record, a "run" line and the settings that matter
// in the log. A run already going is ended first.
void BeginGuidingRun(GuidingRunKind kind);
// Notes one guided frame (its number is given here) and writes its line.
// The run's first frame with a saturated star is also noted as a "guide
// star saturated" event with its peak and what to do.
void NoteGuidedFrame(GuidedFrame frame);
// Writes an event line ("lost star", "dither", "settled", ...).
void NoteGuidingEvent(const std::string& what, const std::string& detail = {});
// The run ends: how many of its frames had a saturated star (when any
// had), a "stop" event and the summary line; lastSummary is set.
// Does nothing when no run is going.
void EndGuidingRun();

// An image was saved automatically: its name goes into the night's log
// when guiding has written one tonight.
void NoteSavedImage(const std::string& path);

// Statistics of the newest `frames` frames of the run (fewer when it has
// fewer; lost frames left out), and the scale they convert with (from the
// focal length in guidingPreferences; not known for the guide camera).
GuidingStats RecentGuidingStats(std::int32_t frames);
PixelScale GuidingPixelScale();
// "RMS RA 0.12 Dec 0.10 total 0.16 px, peak RA 0.40 Dec 0.31 px (120 frames)",
// with the arc-seconds after each when the scale is known.
std::string GuidingSummaryText(const GuidingStats& stats);

// The night's log file for local time `now` (noon to noon).
std::string GuideLogPath(const CalendarTime& now);

}  // namespace orvex

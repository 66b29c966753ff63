#pragma once
// The guiding assistant: it watches the selected guide star on the guide
// camera's frames for a while (guidingPreferences.assistantSeconds, 2
// minutes unless chosen otherwise) without sending a correction, then
// measures the night from where the star went (guiding/GuidingAssistant.h)
// and shows the report in its window ("Guiding Assistant"), which offers
// to apply what it recommends. A key or mouse-button press stops the
// watching early; what was seen until then is measured.

#include <cstdint>
#include <vector>

#include "base/ModelessWindow.h"
#include "guiding/GuidingAssistant.h"

namespace orvex {

struct GuidingAssistantState {
    bool running = false;
    std::int64_t startMs = 0, untilMs = 0;  // of the watching in hand
    std::int32_t framesSeen = 0;
    bool hasResult = false;
    AssistantResult result;
    bool applied = false;  // the recommendations of this result were applied
};

extern GuidingAssistantState guidingAssistant;

void ResetGuidingAssistant();

// Another star watched beside the guide star, for the seeing: where it
// lies from the guide star (the field moves as one) and its first peak.
struct WatchedCompanion {
    double offsetX = 0, offsetY = 0;
    double firstPeak = 0;
};

// The steps' shared state while the star is watched.
struct AssistantWatch {
    std::int32_t x = 0, y = 0;   // where the star was last found, whole pixels
    double firstPeak = 0;        // the first frame's star's brightest pixel above the background
    bool companionsChosen = false;
    std::vector<WatchedCompanion> companions;
    std::vector<StarSample> samples;
    bool stopped = false;        // a press, or the camera lost
};

// Other stars watched for the seeing, at most this many, and how far from
// the guide star and the frame's edges they must lie.
constexpr int ASSISTANT_COMPANIONS = 4;
constexpr int ASSISTANT_COMPANION_CLEARANCE = 20;

// A guide-camera star fainter than this share of the first frame's, or not
// standing out of the background at all, is taken as lost (a cloud),
// wherever the locator put its centroid.
constexpr double ASSISTANT_LOST_PEAK_SHARE = 1.0 / 3.0;

// The window (not owned; nullptr removes).
void SetGuidingAssistantWindow(ModelessWindow* window);
// The View menu's "Guiding Assistant..." and the guiding windows' button:
// opens the window, which shows the last report.
void OpenGuidingAssistant();
void RefreshGuidingAssistant();
void CloseGuidingAssistant();
bool GuidingAssistantOpen();

// Whether watching can start now: not while guiding or training runs, nor
// while it runs already.
bool GuidingAssistantCanStart();
// The window's "Start": checks that the camera is found ("Unable to contact
// camera, please check cables") and a guide star selected ("You must first
// take an image and pick a star"), then watches and measures.
void RunGuidingAssistant();

// What the window says above the report: "Watching the guide star: 45 s of
// 120 s (28 frames) - a key or click stops", or the last result's state.
std::string GuidingAssistantStatus();

// Applies the last result's recommendations: the dead bands and the worm's
// period (when found) into the guiding preferences, which are saved, and the
// guide exposure into the guide camera's settings. Nothing without a result.
void ApplyGuidingAssistantRecommendations();

}  // namespace orvex

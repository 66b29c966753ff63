#include "autoguiding/GuidingAssistantRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "autoguiding/GuidingReference.h"
#include "autoguiding/GuidingWindows.h"
#include "base/Messages.h"
#include "base/PointerModes.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "camera/UsbLink.h"
#include "guiding/FieldStars.h"
#include "guiding/FineCentroid.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "guiding/TrainedValues.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/TransferWait.h"
#include "platform/Ui.h"
#include "sequencer/SequencerState.h"

namespace orvex {

GuidingAssistantState guidingAssistant;

namespace {

ModelessWindow* window = nullptr;
bool windowOpen = false;

bool CanWatch() {
    if (!usbLink.cameraFound) {
        ShowMessage(MessageCode::CameraNotContacted);
        return false;
    }
    if (!pickedStar.guideStarSelected) {
        ShowMessage(MessageCode::NoImageOrStar);
        return false;
    }
    return true;
}

void BeginWatch(AssistantWatch& watch) {
    UseGuideStarRadius();
    watch.x = pickedStar.selectedStarX;
    watch.y = pickedStar.selectedStarY;
    guidingAssistant.running = true;
    guidingAssistant.framesSeen = 0;
    guidingAssistant.startMs = ProgramNowMs();
    guidingAssistant.untilMs = guidingAssistant.startMs + std::int64_t{guidingPreferences.assistantSeconds} * 1000;
    RefreshGuidingAssistant();
}

// One guide frame, shown; false when it could not be read (the link has
// said why), which ends the watching when the camera is gone.
bool TakeFrame(AssistantWatch& watch) {
    if (GuiderExposure() != LinkResult::Ok) {
        if (CameraLost()) watch.stopped = true;
        return false;
    }
    ShowGuideFrame();
    return true;
}

// The other stars, chosen on the first frame the guide star is found on.
void ChooseCompanions(AssistantWatch& watch, const FineStar& guide) {
    watch.companionsChosen = true;
    FieldStarSearch search;
    search.avoidX = static_cast<int>(std::lround(guide.x));
    search.avoidY = static_cast<int>(std::lround(guide.y));
    search.avoidRadius = ASSISTANT_COMPANION_CLEARANCE;
    search.margin = ASSISTANT_COMPANION_CLEARANCE;
    search.count = ASSISTANT_COMPANIONS;
    for (const FieldStarPlace& place : BrightStarsBesides(guideCamera.guiderImage, GUIDER_STRIDE, IMAGE_ROWS, search)) {
        const FineStar star = MeasureFineStar(guideCamera.guiderImage, GUIDER_STRIDE, IMAGE_ROWS, place.x, place.y);
        if (star.found) watch.companions.push_back({star.x - guide.x, star.y - guide.y, star.peak});
    }
}

// Each other star where the guide star's place puts it; not found when it
// has left the frame or faded (a cloud) as the guide star would be lost.
std::vector<CompanionPlace> MeasureCompanions(const AssistantWatch& watch, const FineStar& guide) {
    std::vector<CompanionPlace> places;
    for (const WatchedCompanion& companion : watch.companions) {
        const int x = static_cast<int>(std::lround(guide.x + companion.offsetX));
        const int y = static_cast<int>(std::lround(guide.y + companion.offsetY));
        const FineStar star = MeasureFineStar(guideCamera.guiderImage, GUIDER_STRIDE, IMAGE_ROWS, x, y);
        const bool found = star.found && star.peak >= companion.firstPeak * ASSISTANT_LOST_PEAK_SHARE;
        places.push_back({found, star.x, star.y});
    }
    return places;
}

// Locates the star where it was last found, then again at the result, as
// training does: nobody holds it in place, so the box follows it.
void LocateOnFrame(AssistantWatch& watch) {
    StarSample sample;
    sample.timeMs = ProgramNowMs();
    const std::int32_t r = pointer.starBoxRadius;
    StarFix fix = LocateGuideStar(watch.x, watch.y, guideCamera.guiderImage, r);
    if (fix.Found()) fix = LocateGuideStar(stars.guideStarX, stars.guideStarY, guideCamera.guiderImage, r);
    if (!fix.Found()) {
        // The box has left the frame: the star cannot be followed further.
        ShowGuideStarNotFound(fix);
        watch.stopped = true;
        return;
    }
    sample.locatorX = stars.guideStarX + stars.guideStarXTenths / 10.0;
    sample.locatorY = stars.guideStarY + stars.guideStarYTenths / 10.0;
    // The night is measured on the star's own light; the locator's places
    // are what guiding would see.
    const FineStar fine = MeasureFineStar(guideCamera.guiderImage, GUIDER_STRIDE, IMAGE_ROWS, stars.guideStarX,
                                          stars.guideStarY);
    if (fine.found && watch.firstPeak == 0) watch.firstPeak = fine.peak;
    sample.x = fine.x;
    sample.y = fine.y;
    sample.lost = !fine.found || fine.peak < watch.firstPeak * ASSISTANT_LOST_PEAK_SHARE;
    if (!sample.lost) {
        watch.x = stars.guideStarX, watch.y = stars.guideStarY;  // a cloud keeps the box where it was
        if (!watch.companionsChosen) ChooseCompanions(watch, fine);
        sample.companions = MeasureCompanions(watch, fine);
    }
    watch.samples.push_back(sample);
    ++guidingAssistant.framesSeen;
}

bool Watching(const AssistantWatch& watch) { return !watch.stopped && ProgramNowMs() < guidingAssistant.untilMs; }

void Measure(const AssistantWatch& watch) {
    AssistantInput input;
    input.samples = watch.samples;
    // Along the mount's own axes wherever a training found them (even while
    // "Ignore RA Angle" has guiding take x and y): drift and worm are the
    // mount's, and the seeing is alike every way.
    if (trained.trainedValuesValid)
        input.axes = {trained.raAxisX, trained.raAxisY, trained.decAxisX, trained.decAxisY};
    input.arcsecPerPixel = guidingPreferences.guiderArcsecPerPixel;
    input.knownPeriodSec = guidingPreferences.wormPeriodSec;
    input.exposureMs = guideCamera.guiderExposureMs;
    guidingAssistant.result = MeasureGuidingNight(input);
    guidingAssistant.hasResult = true;
    guidingAssistant.applied = false;
}

}  // namespace

void ResetGuidingAssistant() { guidingAssistant = GuidingAssistantState{}; }

void SetGuidingAssistantWindow(ModelessWindow* w) {
    if (window && windowOpen) window->Close();
    window = w;
    windowOpen = false;
}

void OpenGuidingAssistant() {
    windowOpen = true;
    if (window) {
        window->Open();
        window->Refresh();
    }
}

void RefreshGuidingAssistant() {
    if (window && windowOpen) window->Refresh();
}

void CloseGuidingAssistant() {
    if (window && windowOpen) window->Close();
    windowOpen = false;
}

bool GuidingAssistantOpen() { return windowOpen; }

bool GuidingAssistantCanStart() {
    return !guidingAssistant.running && !guidingLoop.externalGuidingActive && !guidingLoop.guidingRunning &&
           !guidingLoop.selfGuidingActive && !trained.trainingActive;
}

void RunGuidingAssistant() {
    if (!GuidingAssistantCanStart() || !CanWatch()) return;
    AssistantWatch watch;
    BeginWatch(watch);
    while (Watching(watch)) {
        if (TakeFrame(watch)) LocateOnFrame(watch);
        RefreshGuidingAssistant();
        if (PumpUi().Interrupted()) watch.stopped = true;
    }
    // Presses here were for stopping; none is kept for a later exposure.
    sequencer.pressPending = 0;
    guidingAssistant.running = false;
    Measure(watch);
    OpenGuidingAssistant();
}

std::string GuidingAssistantStatus() {
    char text[160];
    if (guidingAssistant.running) {
        std::snprintf(text, sizeof text, "Watching the guide star: %lld s of %lld s (%d frames) - a key or click stops",
                      static_cast<long long>((ProgramNowMs() - guidingAssistant.startMs) / 1000),
                      static_cast<long long>((guidingAssistant.untilMs - guidingAssistant.startMs) / 1000),
                      static_cast<int>(guidingAssistant.framesSeen));
        return text;
    }
    if (!guidingAssistant.hasResult)
        return "Select a guide star in the guide camera dialog, then Start: the star is watched without corrections.";
    if (!guidingAssistant.result.measured) return "The last watch measured nothing.";
    return guidingAssistant.applied ? "The recommendations are applied." : "The last watch:";
}

void ApplyGuidingAssistantRecommendations() {
    if (!guidingAssistant.hasResult || !guidingAssistant.result.measured) return;
    const AssistantResult& r = guidingAssistant.result;
    guidingPreferences.guiderRaDeadBandPx = std::min(r.recommendedRaDeadBandPx, DEAD_BAND_MAX_PX);
    guidingPreferences.guiderDecDeadBandPx = std::min(r.recommendedDecDeadBandPx, DEAD_BAND_MAX_PX);
    if (r.periodicErrorFound)
        guidingPreferences.wormPeriodSec =
            std::clamp(r.periodicErrorPeriodSec, WORM_PERIOD_MIN_SEC, WORM_PERIOD_MAX_SEC);
    static_cast<void>(SaveGuidingPreferences());  // a choice that cannot be kept still applies now
    // The guide camera dialog sets its exposure in tenths of a second.
    guideCamera.guiderExposureUnit = UNIT_TENTHS;
    guideCamera.guiderExposureValue = static_cast<std::int16_t>(r.recommendedExposureMs / 100);
    guideCamera.guiderExposureMs = guideCamera.guiderExposureValue * GuiderUnitMs(UNIT_TENTHS);
    guidingAssistant.applied = true;
    RefreshGuidingAssistant();
}

}  // namespace orvex

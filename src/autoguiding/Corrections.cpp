#include "autoguiding/Corrections.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "base/PointerModes.h"
#include "guiding/FineCentroid.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingCorrection.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "guiding/LostStarWait.h"
#include "guiding/PeriodicErrorPrediction.h"
#include "guiding/StarLocation.h"
#include "guiding/TelescopeDrive.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Clock.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

// The run in hand's wait for a star a cloud hid, whether the caption tells
// of it, the caption it shows and the one to show again after it (the
// loop's own, which the loop may change while the star is hidden).
LostStarWait lostStarWait;
bool captionedWaiting = false;
std::string waitingCaption;
std::string captionBeforeWait;

// The run in hand's learned RA periodic error (none unless asked for and
// the worm's period is known), and the time between its frames, which the
// feed-forward looks ahead by.
std::optional<PeriodicErrorPrediction> prediction;
std::int64_t lastFrameMs = -1;
std::int64_t frameIntervalMs = 0;

void FrameTakenAt(std::int64_t nowMs) {
    if (lastFrameMs >= 0) frameIntervalMs = nowMs - lastFrameMs;
    lastFrameMs = nowMs;
}

// The rules with what the worm is expected to add before the next frame.
CorrectionRules WithFeedForward(CorrectionRules rules, std::int64_t nowMs) {
    if (!prediction || frameIntervalMs <= 0) return rules;
    const double px = prediction->FeedForwardPx(nowMs, nowMs + frameIntervalMs);
    rules.raFeedForward = static_cast<std::int32_t>(std::lround(std::clamp(px, -30.0, 30.0) * 1000));
    return rules;
}

// A measured frame teaches the prediction: the RA error and the correction
// sent. A jump measured nothing.
void Learn(const GuidingCorrection& correction, const CorrectionRules& rules, std::int64_t nowMs) {
    if (!prediction || correction.ra.reason == AxisReason::JumpRefused) return;
    prediction->Note(nowMs, correction.loggedErrorX / 1000.0, RaCorrectionPx(correction, rules));
}

// The brightest pixel within 2 pixels of (x, y) on a frame of `columns`
// x `rows` words.
std::int32_t PeakNear(const std::uint16_t* frame, int columns, int rows, int x, int y) {
    std::int32_t peak = 0;
    for (int v = std::max(0, y - 2); v <= std::min(rows - 1, y + 2); ++v)
        for (int u = std::max(0, x - 2); u <= std::min(columns - 1, x + 2); ++u)
            peak = std::max<std::int32_t>(peak, frame[v * columns + u]);
    return peak;
}

// Sends an axis's pulse when it has one, a beep on either side, and notes
// it in the frame's record.
void Pulse(const AxisPulse& pulse, char& notedDirection, std::int32_t& notedMs) {
    if (!pulse.Pulses()) return;
    notedDirection = pulse.direction;
    notedMs = pulse.durationMs;
    ui().Beep();
    PulseTelescope({pulse.direction, pulse.durationMs});
    ui().Beep();
}

// Keeps the correction, pulses both axes (RA first) and notes the frame:
// where the star was and the error measured before the correction.
void PulseAndNote(const GuidingCorrection& correction, const StarFix& star, std::int32_t peak) {
    GuidedFrame noted;
    noted.timeMs = ProgramNowMs();
    noted.starX = star.at.x + star.at.xTenths / 10.0;
    noted.starY = star.at.y + star.at.yTenths / 10.0;
    noted.error = {correction.loggedErrorX / 1000.0, correction.loggedErrorY / 1000.0};
    noted.peak = peak;
    RememberCorrection(correction);
    Pulse(correction.ra, noted.raDirection, noted.raPulseMs);
    Pulse(correction.dec, noted.decDirection, noted.decPulseMs);
    NoteGuidedFrame(noted);
}

void NoteLostFrame() {
    GuidedFrame noted;
    noted.lost = true;
    NoteGuidedFrame(noted);
}

// What the wait makes of the frame's star: found only when the locator
// found it and it stands clear of the background. Without a wait a star
// the locator found is guided on, as ever.
LostStarAction JudgeStar(const StarFix& star, const std::uint16_t* frame, int columns, int rows) {
    if (lostStarWait.waitSec <= 0) return star.Found() ? LostStarAction::Guide : LostStarAction::End;
    const FineStar fine = star.Found() ? MeasureFineStar(frame, columns, rows, star.at.x, star.at.y) : FineStar{};
    const double snr = fine.peak / std::max(fine.noise, LOST_STAR_NOISE_FLOOR);
    const LostStarAction action =
        NextLostStarAction(lostStarWait, {star.Found() && fine.found, fine.peak, snr}, ProgramNowMs());
    if (action == LostStarAction::Guide && captionedWaiting) {
        captionedWaiting = false;
        SetGuidingStatus(captionBeforeWait);
    }
    return action;
}

// A frame of the wait: no pulse, the reference (and so the search box)
// stays where the star was last seen.
void WaitForStar() {
    NoteLostFrame();
    // A caption the loop set since the last waiting one (settling ended,
    // say) is the one to come back to.
    if (!captionedWaiting || guidingLoop.guidingStatus != waitingCaption) captionBeforeWait = guidingLoop.guidingStatus;
    captionedWaiting = true;
    waitingCaption = LostStarCaption(lostStarWait, ProgramNowMs());
    SetGuidingStatus(waitingCaption);
}

}  // namespace

void BeginGuidingCorrections() {
    lostStarWait = LostStarWait{std::clamp(guidingPreferences.lostStarWaitSec, 0, LOST_STAR_WAIT_MAX_SEC)};
    captionedWaiting = false;
    prediction.reset();
    const double period = guidingPreferences.wormPeriodSec;
    if (guidingPreferences.predictPeriodicError && period >= WORM_PERIOD_MIN_SEC && period <= WORM_PERIOD_MAX_SEC) {
        PeriodicErrorOptions options;
        options.periodSec = period;
        // The feed-forward needs the wave's slope near now more than its
        // whole shape: half a turn of the worm is enough to start with.
        options.learnCycles = 0.5;
        prediction.emplace(options);
    }
    lastFrameMs = -1;
    frameIntervalMs = 0;
}

void RestartPeriodicErrorPrediction() {
    if (prediction) prediction->Restart();
}

namespace {

// What the two cameras' corrections differ in: the locator and its "not
// found" box, the frame's size, the rules, and how a lost star ends the
// loop. The rest (the wait, the correction, the pulses, the log) is one.
struct CorrectingCamera {
    StarFix (*locate)(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r);
    void (*showNotFound)(const StarFix& fix);
    int columns, rows;
    CorrectionRules (*rules)(bool largeCorrectionAllowed);
    void (*endLoop)();
};

void EndMainCameraLoops() {
    SetGuidingFrameActive(false);
    SetSelfGuidingActive(false);
    SetGuideFrameShown(false);
}

void EndGuideCameraLoop() { SetStarLost(true); }

constexpr CorrectingCamera MAIN_CAMERA{FindStar, ShowStarNotFound, SMALL_FRAME_SIDE, SMALL_FRAME_SIDE,
                                       MainCameraCorrectionRules, EndMainCameraLoops};
constexpr CorrectingCamera GUIDE_CAMERA{LocateGuideStar, ShowGuideStarNotFound, GUIDER_STRIDE, IMAGE_ROWS,
                                        GuideCameraCorrectionRules, EndGuideCameraLoop};

GuidingResult CorrectOn(const CorrectingCamera& camera, const std::uint16_t* frame) {
    const std::int64_t nowMs = ProgramNowMs();
    FrameTakenAt(nowMs);
    const StarFix star = camera.locate(guidingLock.refX, guidingLock.refY, frame, pointer.starBoxRadius);
    const LostStarAction action = JudgeStar(star, frame, camera.columns, camera.rows);
    if (action == LostStarAction::Wait) {
        WaitForStar();
        return GuidingResult::Ok;
    }
    if (action == LostStarAction::End) {
        camera.showNotFound(star);
        camera.endLoop();
        NoteLostFrame();
        return GuidingResult::StarLost;
    }
    const CorrectionRules rules = WithFeedForward(camera.rules(guidingLoop.largeCorrectionAllowed), nowMs);
    const GuidingCorrection correction = CorrectGuiding(star, Reference(), rules, LastDirectionsInUse());
    Learn(correction, rules, nowMs);
    PulseAndNote(correction, star, PeakNear(frame, camera.columns, camera.rows, star.at.x, star.at.y));
    return GuidingResult::Ok;
}

}  // namespace

GuidingResult CorrectMainCamera(const std::uint16_t* frame) { return CorrectOn(MAIN_CAMERA, frame); }

GuidingResult CorrectGuideCamera(const std::uint16_t* frame) { return CorrectOn(GUIDE_CAMERA, frame); }

}  // namespace orvex

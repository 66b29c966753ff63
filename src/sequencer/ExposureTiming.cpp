// The camera command's waits: the countdown before the first
// exposure, the timing of each exposure with its guiding steps and the
// half-time field swap, and the pause between continuous frames.
//
// Every wait sleeps on the program clock in slices of at most
// PUMP_SLICE_MS and never past the deadline it waits for; the
// message dispatches run between the slices, except during the host-timed
// wait of the 'h', 't' and 'q' units, which dispatches nothing.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "base/Messages.h"
#include "base/ProgressWindow.h"
#include "camera/CameraRequests.h"
#include "camera/ExposureSettings.h"
#include "camera/GuideCameraSettings.h"
#include "sequencer/GuidingLink.h"
#include "camera/ImageArithmetic.h"
#include "camera/MainExposure.h"
#include "camera/ReadoutState.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/ExposureSteps.h"
#include "sequencer/SequencerPump.h"

namespace orvex {
namespace {

// A host-timed exposure empties the sensor's readout register this often.
constexpr std::int64_t CLEAN_INTERVAL_MS = 10000;
// 'h', 't' and 'q' exposures from this long on are waited out by the program
// before their read.
constexpr std::int32_t SHORT_UNIT_HOST_WAIT_MS = 1000;
constexpr int PROGRESS_FULL = 256;
constexpr int PROGRESS_HALF = PROGRESS_FULL / 2;

constexpr const char* COUNTDOWN_CAPTION = "EXPOSURE DELAY";
constexpr int COUNTDOWN_SECONDS = 10;
constexpr int COUNTDOWN_STEP = 25;

constexpr const char* PAUSE_CAPTION = "Pause between exposures";
constexpr int PAUSE_STEPS = 16;
constexpr int PAUSE_STEP = PROGRESS_FULL / PAUSE_STEPS;
constexpr std::int64_t MS_PER_MINUTE = 60000;

// The deadlines of one timed exposure ('s' and 'm' units).
struct TimedExposure {
    int steps = 2;             // of the progress bar
    std::int32_t tickMs = 0;   // exposureMs / steps
    std::int64_t endMs = 0;
    std::int64_t nextTickMs = 0;
    std::int64_t halfTimeMs = 0;
    std::int64_t nextCleanMs = 0;
};

// Progress steps: 6 for 5 to 12 seconds, 20 beyond 12 seconds and for
// minutes, 2 otherwise.
int ProgressSteps() {
    if (exposure.exposureUnit == UNIT_MINUTES) return 20;
    if (exposure.exposureUnit != UNIT_SECONDS) return 2;
    if (exposure.exposureValue > 12) return 20;
    if (exposure.exposureValue >= 5) return 6;
    return 2;
}

TimedExposure StartTiming() {
    TimedExposure t;
    const std::int64_t now = ProgramNowMs();
    t.steps = ProgressSteps();
    t.tickMs = exposure.exposureMs / t.steps;
    t.endMs = now + exposure.exposureMs;
    t.nextTickMs = now + t.tickMs;
    t.halfTimeMs = now + exposure.exposureMs / 2;
    t.nextCleanMs = now + CLEAN_INTERVAL_MS;
    return t;
}

// 'h', 't', 'q': from a second on, the program waits the exposure out,
// keeping the sensor clean every 10 seconds. No message is dispatched, so
// nothing can cancel it.
void WaitOutShortUnitExposure() {
    if (exposure.exposureMs < SHORT_UNIT_HOST_WAIT_MS) return;
    const std::int64_t end = ProgramNowMs() + exposure.exposureMs;
    for (std::int64_t nextClean = ProgramNowMs() + CLEAN_INTERVAL_MS;; nextClean += CLEAN_INTERVAL_MS) {
        ProgramWaitUntil(std::min(end, nextClean));
        if (ProgramNowMs() >= end) return;
        KeepSensorClean();
    }
}

// Guide-camera guiding started for this exposure. False when it could not:
// the frame is not read and continuous imaging stops; the rest of the run
// stops too, so that no further exposure is taken only to be thrown away.
bool StartGuideCameraGuiding(SequencerState& run) {
    guideCamera.guiderImage = images.guiderFrameA.data();
    guideCamera.guiderDarkFrame = images.guiderFrameC.data();
    SetStarLost(false);
    if (guidingLink().StartGuideCamera() == GuidingResult::Ok) {
        run.guideCameraEnded = 1;
        return true;
    }
    cameraDialog.continuousMode = 0;
    run.cancelled = 1;
    run.continuousActive = 0;
    cameraDialog.numberOfExposures = 1;
    return false;
}

// The half-time swap: field 1 is read and kept in secondImage, the sensor
// starts again, and guiding goes on in field 1 while field 2 integrates the
// second half (its read adds the two, ExposureSeries.cpp).
void HalfTimeSwap(SequencerState& run, TimedExposure& t) {
    AllowLargeCorrection(true);
    SetFieldsSwapped(true);
    KeepSensorClean();
    SetReadFields(READ_FIELD_1);
    SetGuidingStatus("Guiding Info - Downloading Image");
    SetGuideFrameShown(false);
    const std::span<std::uint16_t> frame = CameraPicture();
    if (ReadFullFrame(frame) != LinkResult::Ok) {
        // Without its first half the exposure has nothing to add up to.
        guidingLink().CloseGuidingInfoWindow();
        SetSelfGuidingActive(false);
        cameraDialog.toggleGuideFrame = 0;
        EndRunWithoutFrame(run);
        t.endMs = ProgramNowMs();
        return;
    }
    MainImageReplaced();
    CopyImage(frame.data(), images.secondImage.data());
    ClearSensor(CAMERA_MAIN, CLEAR_FULL);
    SetGuideFrameShown(true);
    // A frame that cannot be switched has lost its star: the guiding step
    // after the swap ends the exposure.
    if (guidingLink().SwitchFrame() != GuidingResult::Ok) SetSelfGuidingActive(false);
    StartMainExposure();
    const bool cancelled = PumpMessages();
    SetProgressPosition(PROGRESS_HALF);
    const std::int64_t now = ProgramNowMs();
    // A cancel in the pump above ends the second half before it began.
    t.endMs = cancelled ? now : now + exposure.exposureMs / 2;
    t.nextTickMs = now + t.tickMs;
    if (cameraDialog.matchingDark) run.guideFrameCount = 0;
    AllowLargeCorrection(false);
}

// A self-guided exposure with "Toggle Guide Frame" swaps its fields once.
bool SwapPending() { return cameraDialog.toggleGuideFrame && !readout.midExposureToggled; }
bool SwapDue(const TimedExposure& t) { return SwapPending() && ProgramNowMs() >= t.halfTimeMs; }

// In each pass of the timed loop: the swap when due, then one self-guiding step
// (a matching dark frame takes only its half of the guiding frames).
// CleanUp when the star was lost.
RunFlow SelfGuideDuringExposure(SequencerState& run, TimedExposure& t) {
    if (SwapDue(t)) {
        HalfTimeSwap(run, t);
        // Cancelled in the swap: the cancel has closed the window already.
        if (run.cancelled) return RunFlow::GoOn;
    }
    const bool takesFrame = !cameraDialog.matchingDark || run.guideFrameCount < cameraDialog.guideFramesNeeded / 2;
    if (guidingLoop.selfGuidingActive && takesFrame &&
        guidingLink().StepSelfGuiding() != GuidingResult::Ok)
        SetSelfGuidingActive(false);
    if (!guidingLoop.selfGuidingActive) {
        guidingLink().CloseGuidingInfoWindow();
        CloseProgressWindow();
        run.cancelled = 1;
        ShowMessage(MessageCode::SelfGuidingLostStar);
        return RunFlow::CleanUp;
    }
    ++run.guideFrameCount;
    return RunFlow::GoOn;
}

// Sleeps until the next thing the loop has to do, at most one slice; not
// at all once the end has come (a cancel or a lost star ends it at once).
void WaitForNextDeadline(const TimedExposure& t) {
    const std::int64_t now = ProgramNowMs();
    if (now >= t.endMs) return;
    std::int64_t wake = now + PUMP_SLICE_MS;
    for (std::int64_t deadline : {t.endMs, t.nextTickMs, t.nextCleanMs}) {
        if (deadline > now) wake = std::min(wake, deadline);
    }
    if (guidingLoop.selfGuidingActive && SwapPending() && t.halfTimeMs > now) wake = std::min(wake, t.halfTimeMs);
    ProgramWaitUntil(wake);
}

// The timed loop of an 's' or 'm' exposure, until its end (or a cancel,
// or a lost guide star, which end it at once).
RunFlow RunTimedLoop(SequencerState& run, TimedExposure& t) {
    while (ProgramNowMs() < t.endMs) {
        DispatchPending();
        if (cameraDialog.guideCameraGuiding || guidingLoop.externalGuidingActive) {
            if (guidingLink().StepGuideCamera() != GuidingResult::Ok) SetStarLost(true);
            if (guidingLoop.starLost) t.endMs = ProgramNowMs();
        }
        if (ProgramNowMs() >= t.nextCleanMs) {
            t.nextCleanMs = ProgramNowMs() + CLEAN_INTERVAL_MS;
            KeepSensorClean();
        }
        if (ProgramNowMs() >= t.nextTickMs) {
            t.nextTickMs += t.tickMs;
            SetProgressPosition(progress.position + PROGRESS_FULL / t.steps);
        }
        if (PumpMessages()) t.endMs = ProgramNowMs();
        // A camera that went away cannot finish the exposure.
        if (CameraLost()) t.endMs = ProgramNowMs();
        if (guidingLoop.selfGuidingActive && SelfGuideDuringExposure(run, t) == RunFlow::CleanUp)
            return RunFlow::CleanUp;
        DispatchPending();
        WaitForNextDeadline(t);
    }
    return RunFlow::GoOn;
}

// 's' and 'm': the program times the exposure with the progress window up,
// guiding meanwhile when asked.
RunFlow TimeOnHost(SequencerState& run) {
    ShowProgressWindow();
    TimedExposure t = StartTiming();
    bool guideCameraStarted = true;
    if (cameraDialog.guideCameraGuiding && !run.guideCameraEnded) guideCameraStarted = StartGuideCameraGuiding(run);
    if (guideCameraStarted && RunTimedLoop(run, t) == RunFlow::CleanUp) return RunFlow::CleanUp;

    const bool lastExposure = !cameraDialog.continuousMode && cameraDialog.numberOfExposures < 2;
    if (cameraDialog.guideCameraGuiding && (lastExposure || !guideCameraStarted)) {
        guidingLink().CloseGuideCameraWindow();
        cameraDialog.guideCameraGuiding = 0;
    }
    if (cameraDialog.matchingDark) run.guideFrameCount = cameraDialog.guideFramesNeeded;
    return RunFlow::GoOn;
}

}  // namespace

RunFlow TimeExposure(SequencerState& run) {
    // Cancelled before its time began (a press seen as it started): there
    // is nothing to wait for, as the frame will not be read.
    if (run.cancelled) return RunFlow::GoOn;
    if (exposure.exposureUnit == UNIT_SECONDS || exposure.exposureUnit == UNIT_MINUTES) return TimeOnHost(run);
    WaitOutShortUnitExposure();
    return RunFlow::GoOn;
}

void CountDownBeforeExposure() {
    for (int left = COUNTDOWN_SECONDS; left >= 1; --left) {
        // The window takes its caption when it opens: a new caption, a new
        // window.
        OpenProgressWindow(CaptionWithLeft(COUNTDOWN_CAPTION, left));
        SetProgressPosition(COUNTDOWN_STEP * (COUNTDOWN_SECONDS - left));
        // A press ends this second early but not the countdown.
        static_cast<void>(PumpFor(1));
        ui().Beep();
    }
    CloseProgressWindow();
}

void PauseBetweenExposures() {
    OpenProgressWindow(PAUSE_CAPTION);
    const std::int64_t start = ProgramNowMs();
    const std::int64_t pauseMs = std::int64_t{cameraDialog.delayBetweenExposures} * MS_PER_MINUTE;
    for (int step = 1; step <= PAUSE_STEPS; ++step) {
        if (PumpMessagesUntil(start + pauseMs * step / PAUSE_STEPS)) break;
        SetProgressPosition(progress.position + PAUSE_STEP);
    }
    CloseProgressWindow();
}

}  // namespace orvex

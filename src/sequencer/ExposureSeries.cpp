// The camera command's exposures: the continuous
// loop around the series loop, one exposure a pass, each read into the
// program's picture (CameraPicture), processed and finished. The timing of each exposure is ExposureTiming.cpp.

#include <string>

#include "base/Messages.h"
#include "base/ProgressWindow.h"
#include "camera/CameraRequests.h"
#include "camera/ExposureSettings.h"
#include "sequencer/GuidingLink.h"
#include "camera/ImageArithmetic.h"
#include "camera/MainExposure.h"
#include "camera/ReadoutState.h"
#include "files/ExposureStamps.h"
#include "files/FitsFields.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/ExposureSteps.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/SequencerPump.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr const char* EXPOSING_CAPTION = "EXPOSURE UNDERWAY";
constexpr const char* READING_CAPTION = "READ Vyra CAMERA";
constexpr const char* READ_TIME_NOTE = " - takes 2 - 3 seconds";
constexpr int BEEPS_AFTER_EXPOSURE = 3;

bool ExposureTimedOnHost() {
    return exposure.exposureUnit == UNIT_SECONDS || exposure.exposureUnit == UNIT_MINUTES;
}

// The exposure time the FITS header gives. A series adds up
// its exposures; continuous frames each have their own start and time.
void AccountExposureTime() {
    const double seconds = exposure.exposureMs * 0.001;
    if (cameraDialog.continuousMode) {
        exposureStartStamp = ProgramClock().LocalTime();
        fitsFields.fitsExposure = seconds;
    } else {
        fitsFields.fitsExposure += seconds;
    }
}

// The progress window of this exposure, not shown yet.
void PrepareExposureProgress() {
    const std::int32_t left = cameraDialog.numberOfExposures;
    PrepareProgressWindow(left > 1 ? CaptionWithLeft(EXPOSING_CAPTION, left) : EXPOSING_CAPTION);
}

// Self-guiding made ready for the exposure just started.
RunFlow ArmSelfGuiding(SequencerState& run) {
    if (!pickedStar.starPicked) {
        ShowMessage(MessageCode::NoImageOrStar);
        return RunFlow::CleanUp;
    }
    guidingLink().ResetGuidingInfoDrawing();
    run.guideFrameCount = 0;
    guidingLink().OpenGuidingInfoWindow();
    run.selfGuidedThisRun = 1;
    if (cameraDialog.matchingDark) {
        SetGuidingStatus("Guiding Info - Darkframe in Progress");
    } else {
        SetGuidingStatus("Guiding Info - Checking Telescope");
        // Guiding has told the user why it cannot start (when there is no
        // guiding at all, NotAvailable, the command ends without a word).
        if (guidingLink().StartSelfGuiding() != GuidingResult::Ok) {
            guidingLink().CloseGuidingInfoWindow();
            CloseProgressWindow();
            SetSelfGuidingActive(false);
            return RunFlow::EndNow;
        }
    }
    ui().RepaintMainWindow();
    ClearSensor(CAMERA_MAIN, CLEAR_FULL);
    return RunFlow::GoOn;
}

// Three beeps at the end of each exposure, when the settings ask.
void BeepAfterExposure() {
    if (!settings.beepAfterExposure) return;
    for (int i = 0; i < BEEPS_AFTER_EXPOSURE; ++i) ui().Beep();
}

// The read into `frame` (with self-guiding only the field not used for
// guiding, added to the field read at half time, kept in secondImage, when
// the fields were swapped), then the frame's processing. False when the
// frame could not be read: `frame` is as it was.
bool ReadAndProcessFrame(SequencerState& run, std::span<std::uint16_t> frame) {
    const std::int32_t left = cameraDialog.numberOfExposures;
    PrepareProgressWindow(left < 2 ? std::string(READING_CAPTION) + READ_TIME_NOTE : CaptionWithLeft(READING_CAPTION, left));
    // A seconds or minutes exposure has its window up: it shows the new
    // caption at once; the shorter units show theirs below.
    if (ExposureTimedOnHost()) ShowProgressWindow();
    if (guidingLoop.selfGuidingActive) {
        SetReadFields(cameraDialog.toggleGuideFrame ? READ_FIELD_2 : READ_FIELD_1);
        SetGuideFrameShown(false);
        guidingLink().CloseGuidingInfoWindow();
        ui().RepaintMainWindow();
        cameraDialog.matchingDark = 0;
    } else {
        SetReadFields(READ_FIELDS_BOTH);
    }
    if (!ExposureTimedOnHost()) ShowProgressWindow();
    if (settings.debugMode) ui().Beep();
    if (ReadFullFrame(frame) != LinkResult::Ok) {
        SetSelfGuidingActive(false);
        cameraDialog.toggleGuideFrame = 0;
        return false;
    }
    // The picture is now the camera's: an undo copy of the previous one must
    // not come back under it.
    MainImageReplaced();
    if (cameraDialog.toggleGuideFrame && guidingLoop.selfGuidingActive) {
        cameraDialog.toggleGuideFrame = 0;
        AddImageSaturating(frame.data(), images.secondImage.data());
    }
    SetSelfGuidingActive(false);
    // A cancel here makes this pass the last; the frame is processed all
    // the same.
    static_cast<void>(PumpMessages());
    ProcessNewFrame(run, frame);
    return true;
}

// After a continuous frame was finished: a second in which a key or
// click stops continuous imaging, then the pause between frames. A stop
// skips the pause: no frame follows that it could space out.
void BetweenContinuousFrames(SequencerState& run) {
    if (PumpFor(1)) {
        cameraDialog.numberOfExposures = 0;
        run.continuousActive = 0;
        return;
    }
    if (cameraDialog.delayBetweenExposures > 0) PauseBetweenExposures();
}

// Self-guiding and the picked star ready for the next
// exposure.
void RearmForNextExposure(SequencerState& run) {
    if (run.selfGuidedThisRun) {
        SetSelfGuidingActive(true);
        run.guideFrameCount = 0;
        SetFieldsSwapped(false);
        AllowLargeCorrection(false);
        guidingLink().ResetGuidingInfoDrawing();
    }
    if (pickedStar.starPicked) {
        SearchStarFrom(pickedStar.pickedStarX, pickedStar.pickedStarY);
    }
}

// The guide camera guides the run's exposures: started for them ("AutoGuide",
// once its start is done) or guiding already when the run began ("Start
// Guiding" in the guide camera dialog, whose loop the exposures step on).
bool GuideCameraGuidesRun(const SequencerState& run) {
    return (cameraDialog.guideCameraGuiding && run.guideCameraEnded) || guidingLoop.externalGuidingActive;
}

// Before every exposure of a guided run but the first, when the user asked
// for dithering: the star moved and settled by guiding, however guiding was
// started. A star lost or a camera gone meanwhile ends the run as during an
// exposure; a press cancels it.
RunFlow DitherBeforeExposure(SequencerState& run) {
    const bool first = run.exposuresStarted++ == 0;
    if (first || run.cancelled || !guidingPreferences.dither || cameraDialog.matchingDark) return RunFlow::GoOn;
    const bool selfGuided = guidingLoop.selfGuidingActive != 0;
    const bool onGuideCamera = GuideCameraGuidesRun(run);
    if (!selfGuided && !onGuideCamera) return RunFlow::GoOn;
    const GuidingResult dithered = guidingLink().DitherBetweenFrames(run.dithers++ == 0, onGuideCamera && !selfGuided);
    if (dithered == GuidingResult::StarLost || dithered == GuidingResult::PreconditionFailed) {
        if (selfGuided && dithered == GuidingResult::StarLost) ShowMessage(MessageCode::SelfGuidingLostStar);
        SetSelfGuidingActive(false);
        EndRunWithoutFrame(run);
        return RunFlow::CleanUp;
    }
    return run.cancelled ? RunFlow::CleanUp : RunFlow::GoOn;
}

// One exposure of the series. `finished` tells whether the frame
// was finished in the pass.
RunFlow ExposeOnePass(SequencerState& run, bool& finished) {
    finished = false;
    if (DitherBeforeExposure(run) != RunFlow::GoOn) return RunFlow::CleanUp;
    AccountExposureTime();
    PrepareExposureProgress();
    // A cancel here leaves the exposure untimed and unread.
    static_cast<void>(PumpMessages());
    StartMainExposure();
    if (guidingLoop.selfGuidingActive) {
        const RunFlow armed = ArmSelfGuiding(run);
        if (armed != RunFlow::GoOn) return armed;
    }
    if (TimeExposure(run) == RunFlow::CleanUp) return RunFlow::CleanUp;
    BeepAfterExposure();
    if (!run.cancelled && !ReadAndProcessFrame(run, CameraPicture())) EndRunWithoutFrame(run);

    CloseProgressWindow();
    cameraDialog.numberOfExposures -= 1;
    // A series set up in continuous mode runs once.
    if (run.autoMerge && run.continuousActive && cameraDialog.numberOfExposures == 0) run.continuousActive = 0;
    if (run.continuousActive) {
        FinishFrame(run, CameraPicture());
        finished = true;
        BetweenContinuousFrames(run);
    }
    if (cameraDialog.numberOfExposures > 0) {
        if (!finished) FinishFrame(run, CameraPicture());
        finished = true;
        RearmForNextExposure(run);
    }
    return RunFlow::GoOn;
}

}  // namespace

std::string CaptionWithLeft(const std::string& caption, std::int32_t left) {
    return caption + " (Left - " + std::to_string(left) + ")";
}

void PrepareProgressWindow(const std::string& caption) {
    progress.caption = caption.substr(0, PROGRESS_CAPTION_CHARS);
    progress.position = 0;
}

void ShowProgressWindow() { OpenProgressWindow(progress.caption); }

std::span<std::uint16_t> CameraPicture() { return images.mainImage; }

LinkResult ReadFullFrame(std::span<std::uint16_t> frame) {
    // The settings' disableInterrupts (with legacyOs) asks for the machine's
    // hardware interrupts to be masked around this read. A program here has
    // no such mask, nor the need: the masking is a no-op.
    return ReadMainFrame(frame);
}

void EndRunWithoutFrame(SequencerState& run) {
    run.cancelled = 1;
    run.continuousActive = 0;
    cameraDialog.numberOfExposures = 1;
}

RunFlow RunExposures(SequencerState& run) {
    run.seriesLength = cameraDialog.numberOfExposures;
    run.continuousActive = cameraDialog.continuousMode;
    run.exposuresStarted = 0;
    run.dithers = 0;
    do {
        SetFieldsSwapped(false);
        exposureStartStamp = ProgramClock().LocalTime();
        bool finished = false;
        // A cancel makes the pass in progress the last, also one that came
        // after the count was taken down (in the pause between frames).
        do {
            const RunFlow flow = ExposeOnePass(run, finished);
            if (flow != RunFlow::GoOn) return flow;
        } while (cameraDialog.numberOfExposures > 0 && !run.cancelled);
        if (!run.cancelled && !finished) FinishFrame(run, CameraPicture());
        if (run.continuousActive) RearmForNextExposure(run);
    } while (run.continuousActive);
    return RunFlow::GoOn;
}

}  // namespace orvex

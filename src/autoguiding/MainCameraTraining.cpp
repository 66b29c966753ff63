#include "autoguiding/MainCameraTraining.h"

#include "autoguiding/GuidingWindows.h"
#include "autoguiding/TrainingPulse.h"
#include "base/FormatText.h"
#include "base/Messages.h"
#include "base/PointerModes.h"
#include "base/ProgressWindow.h"
#include "camera/ExposureSettings.h"
#include "camera/FocusExposure.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuiderTraining.h"
#include "guiding/GuidingFrame.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "guiding/TrainedValues.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "sequencer/SequencerPump.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

bool ReadyToTrain() {
    if (settings.telescopeGuiding == 'n' || !usbLink.cameraFound || !pickedStar.starPicked) {
        ShowMessage(MessageCode::NoImageOrStar);
        return false;
    }
    ConnectTelescope();
    if (!telescopeLink.telescopeConnected) {
        ShowMessage(MessageCode::TelescopeCommunicationFailed);
        return false;
    }
    return true;
}

// The control box may sleep after start-up; a short pulse each way wakes it
// before its first training.
void WakeControlBox() {
    if (settings.telescopeGuiding != 'b' || trained.mainCameraTrained) return;
    for (Compass way : {Compass::North, Compass::South, Compass::East, Compass::West})
        PulseTrainingMove(way, WAKE_UP_PULSE_MS);
}

void EnterGuidingFrame() {
    PlaceGuidingFrame();
    SetGuidingFrameActive(true);
    pointer.starBoxRadius = settings.guideStarMaskRadius;
}

// Locates the star at `search`, then again at the first result.
TrainingFix LocateAround(PixelPosition search) {
    const std::int32_t r = pointer.starBoxRadius;
    if (LocateStar(search.x, search.y, images.mainImage.data(), r) != 0) return TrainingFix::Lost();
    if (LocateStar(stars.starX, stars.starY, images.mainImage.data(), r) != 0) return TrainingFix::Lost();
    return TrainingFix::AtTenths(stars.starX, stars.starXTenths, stars.starY, stars.starYTenths);
}

// A guiding frame, dispatched messages and the frame shown; false when it
// could not be read (the link has said why) or a press cancelled.
bool TakeTrainingFrame() {
    if (GuidingWindowExposure(images.mainImage) != LinkResult::Ok) return false;
    if (PumpMessages()) return false;
    ShowGuidingFrame();
    return true;
}

// Where the star is before the first move: every position the training
// measures from is one the frame shows, never the one the guiding frame's
// placement expects.
TrainingFix LocateStart() {
    if (!TakeTrainingFrame()) return TrainingFix::Lost();
    return LocateAround({stars.starX, stars.starY});
}

// One move and its frame. A press seen when the messages are dispatched
// (which has already given up the guiding frame) ends the training as a
// lost star would.
TrainingFix MakeMove(const TrainingMove& move) {
    PulseTrainingMove(move.way, move.pulseMs);
    // A frame that could not be read shows no star: the link has said why.
    if (!TakeTrainingFrame()) return TrainingFix::Lost();
    return LocateAround(move.firstSearch);
}

// The progress window names the frames' exposure and moves on with each
// move; a key or a click stops the training.
void OpenTrainingProgress() { OpenProgressWindow(MainTrainingProgressCaption()); }
void ShowTrainingProgress(std::int32_t movesDone) {
    SetProgressPosition(PROGRESS_FULL_SCALE * movesDone / MAIN_TRAINING_MOVES);
}

void Report(const MainTraining& run) {
    ShowMessage(MessageCode::FreeText, MainTrainingReport(run.result));
    static_cast<void>(ApplyMainTraining(run));  // the run is Done
    if (WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::IniSaveFailed);
}

void LeaveGuidingFrame() {
    SetGuidingFrameActive(false);
    SetGuideFrameShown(false);
    MarkStarPicked(false);
}

}  // namespace

std::string MainTrainingProgressCaption() {
    const std::int32_t ms = CountTimesUnit(exposure.exposureValue, WindowUnitMs(exposure.exposureUnit));
    return FormatText("Training: %g s frames", ms / 1000.0);
}

void TrainMainCamera() {
    if (!ReadyToTrain()) return;
    WakeControlBox();
    MarkMainCameraTrained();
    EnterGuidingFrame();
    BeginGuidingRun(GuidingRunKind::MainCameraTraining);
    OpenTrainingProgress();

    const TrainingFix start = LocateStart();
    MainTraining run = StartMainTraining(start, settings.mainCameraTrainingTime, settings.hysteresisRa,
                                         settings.hysteresisDec);
    if (!start.found) run.stage = TrainingStage::Lost;
    while (run.stage == TrainingStage::Moving) {
        const TrainingMove move = run.next;
        const TrainingFix fix = MakeMove(move);
        NoteTrainingMove(move, fix);
        const int movesBefore = run.move;
        Iterate(run, fix);
        // A take-up pulse is no move of the eight.
        if (run.move != movesBefore) ShowTrainingProgress(run.move);
        // Where each axis's measurement starts, once its gears are taken up,
        // is the reference on that axis.
        if (run.move == 0 && !run.takingUp) SetReferenceY(run.y[0]);
        if (run.move == MAIN_TRAINING_FIRST_RA_MOVE && !run.takingUp) SetReferenceX(run.x[0]);
    }
    CloseProgressWindow();
    if (run.stage == TrainingStage::Done) Report(run);
    EndGuidingRun();
    LeaveGuidingFrame();
}

}  // namespace orvex

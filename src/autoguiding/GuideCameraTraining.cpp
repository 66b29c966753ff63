#include "autoguiding/GuideCameraTraining.h"

#include <string>

#include "autoguiding/GuidingWindows.h"
#include "autoguiding/TrainingPulse.h"
#include "base/Messages.h"
#include "base/PointerModes.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuiderTraining.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "guiding/TrainedValues.h"
#include "base/FormatText.h"
#include "platform/Clock.h"
#include "platform/TransferWait.h"
#include "platform/WaitPumping.h"
#include "sequencer/SequencerPump.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr const char* DIALOG_CAPTION = "Auto Guider Camera Control";
constexpr const char* TRAINING_CAPTION = "Auto Guider Camera Control - Training / ";

void ShowCaption(const std::string& caption) {
    SetGuiderDialogCaption(caption);
    RefreshGuideCameraDialog();
}

// How a move ended: its frame read, its frame lost, or the training asked
// to stop.
enum class MoveEnd { FrameRead, FrameFailed, Stopped };

// A key or mouse-button press among the window's messages, or the dialog
// closed: the training stops.
bool StopAsked() { return PumpUi().Interrupted() || trained.trainingStopRequested; }

// Waits `ms` on the program clock with the window alive; true when the
// training is to stop (a press ends the wait at once).
bool WaitOrStop(std::int64_t ms) {
    return WaitPumping(ProgramNowMs() + ms, PUMP_SLICE_MS) || trained.trainingStopRequested;
}

// False when the frame could not be read (the link has said why).
bool TakeTrainingFrame() {
    FlushGuider();
    if (GuiderExposure() != LinkResult::Ok) return false;
    ShowGuideFrame();
    return true;
}

// Locates the star at the move's search centre, then again at the first
// result.
TrainingFix LocateAfter(const TrainingMove& move) {
    const std::int32_t r = pointer.starBoxRadius;
    StarFix fix = LocateGuideStar(move.firstSearch.x, move.firstSearch.y, guideCamera.guiderImage, r);
    if (fix.Found()) fix = LocateGuideStar(fix.at.x, fix.at.y, guideCamera.guiderImage, r);
    if (!fix.Found()) {
        ShowGuideStarNotFound(fix);
        return TrainingFix::Lost();
    }
    return TrainingFix::At(fix.at.x, fix.at.y);
}

// The pause, the pulse and the frame of a move. A press while the frame was
// exposed and read was held back; the pump after it sees it.
MoveEnd MakeMove(const TrainingMove& move) {
    if (move.pauseBeforeMs > 0) {
        ShowCaption(std::string(TRAINING_CAPTION) + GUIDE_TRAINING_PAUSE_CAPTION);
        if (WaitOrStop(move.pauseBeforeMs)) return MoveEnd::Stopped;
    }
    ShowCaption(std::string(TRAINING_CAPTION) + move.caption);
    PulseTrainingMove(move.way, move.pulseMs);
    if (WaitOrStop(move.waitBeforeFrameMs)) return MoveEnd::Stopped;
    if (!TakeTrainingFrame()) return MoveEnd::FrameFailed;
    return StopAsked() ? MoveEnd::Stopped : MoveEnd::FrameRead;
}

void MarkStepDone(const GuideTraining& run) {
    const PixelPosition& found = run.positions[run.move];
    MarkTrainingStep(run.move - 1, found.x, found.y);
    RefreshGuideCameraDialog();
}

void Report(const GuideTraining& run) {
    ShowMessage(MessageCode::FreeText, GuideTrainingReport(run.result));
    if (WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::IniSaveFailed);
}

}  // namespace

void TrainGuideCamera() {
    // The waits dispatch the dialog's messages: a second "Train" is not
    // another training.
    if (!pickedStar.guideStarSelected || trained.trainingActive) return;
    SetTrainingActive(true);
    RequestTrainingStop(false);
    BeginGuidingRun(GuidingRunKind::GuideCameraTraining);
    GuideTraining run =
        StartGuideTraining({pickedStar.selectedStarX, pickedStar.selectedStarY}, settings.guiderTrainingTime);
    // Until the first move is done the training's mark sits on the
    // selected star.
    MarkTrainingStep(0, pickedStar.selectedStarX, pickedStar.selectedStarY);
    while (run.stage == TrainingStage::Moving) {
        const TrainingMove move = run.next;
        const MoveEnd end = MakeMove(move);
        if (end == MoveEnd::Stopped) {
            NoteGuidingEvent("training stopped");
            break;
        }
        const TrainingFix fix = end == MoveEnd::FrameRead ? LocateAfter(move) : TrainingFix::Lost();
        NoteTrainingMove(move, fix);
        if (Iterate(run, fix) != TrainingStage::Lost) MarkStepDone(run);
    }
    if (ApplyGuideTraining(run)) Report(run);
    EndGuidingRun();
    SetTrainingActive(false);
    RequestTrainingStop(false);
    ShowCaption(DIALOG_CAPTION);
}

void StopGuideCameraTraining() {
    if (trained.trainingActive) RequestTrainingStop(true);
}

std::string GuiderTrainingExposureText() {
    const double seconds =
        guideCamera.guiderExposureValue * static_cast<double>(GuiderUnitMs(guideCamera.guiderExposureUnit)) / 1000.0;
    return FormatText("Training frames %g s", seconds);
}

}  // namespace orvex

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
#include "platform/Clock.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr const char* DIALOG_CAPTION = "Auto Guider Camera Control";
constexpr const char* TRAINING_CAPTION = "Auto Guider Camera Control - Training / ";

void ShowCaption(const std::string& caption) {
    guidingState.guiderDialogCaption = caption;
    RefreshGuideCameraDialog();
}

// False when the frame could not be read (the link has said why).
bool TakeGuideFrame() {
    FlushGuider();
    if (GuiderExposure() != LinkResult::Ok) return false;
    ShowGuideFrame();
    return true;
}

// Locates the star at the move's search centre, then again at the first
// result.
TrainingFix LocateAfter(const TrainingMove& move) {
    const std::int32_t r = pointer.starBoxRadius;
    if (LocateGuideStar(move.firstSearch.x, move.firstSearch.y, guideCamera.guiderImage, r) != 0)
        return TrainingFix::Lost();
    if (LocateGuideStar(stars.guideStarX, stars.guideStarY, guideCamera.guiderImage, r) != 0)
        return TrainingFix::Lost();
    return TrainingFix::At(stars.guideStarX, stars.guideStarY);
}

// False when its frame could not be read.
bool MakeMove(const TrainingMove& move) {
    if (move.pauseBeforeMs > 0) {
        ShowCaption(std::string(TRAINING_CAPTION) + GUIDE_TRAINING_PAUSE_CAPTION);
        ProgramWaitFor(move.pauseBeforeMs);
    }
    ShowCaption(std::string(TRAINING_CAPTION) + move.caption);
    PulseTrainingMove(move.way, move.pulseMs);
    ProgramWaitFor(move.waitBeforeFrameMs);
    return TakeGuideFrame();
}

void MarkStepDone(const GuideTraining& run) {
    const PixelPosition& found = run.positions[run.move];
    trained.trainingStep = run.move - 1;
    trained.trainingStarX = found.x;
    trained.trainingStarY = found.y;
    RefreshGuideCameraDialog();
}

void Report(const GuideTraining& run) {
    ShowMessage(MessageCode::FreeText, GuideTrainingReport(run.result));
    if (WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::IniSaveFailed);
}

}  // namespace

void TrainGuideCamera() {
    if (!guidingState.guideStarSelected) return;
    trained.trainingActive = 1;
    BeginGuidingRun(GuidingRunKind::GuideCameraTraining);
    GuideTraining run =
        StartGuideTraining({guidingState.selectedStarX, guidingState.selectedStarY}, settings.guiderTrainingTime);
    // Until the first move is done the training's mark sits on the
    // selected star.
    trained.trainingStep = 0;
    trained.trainingStarX = guidingState.selectedStarX;
    trained.trainingStarY = guidingState.selectedStarY;
    while (run.stage == TrainingStage::Moving) {
        const TrainingMove move = run.next;
        const TrainingFix fix = MakeMove(move) ? LocateAfter(move) : TrainingFix::Lost();
        NoteTrainingMove(move, fix);
        if (Iterate(run, fix) != TrainingStage::Lost) MarkStepDone(run);
    }
    if (ApplyGuideTraining(run)) Report(run);
    EndGuidingRun();
    trained.trainingActive = 0;
    ShowCaption(DIALOG_CAPTION);
}

}  // namespace orvex

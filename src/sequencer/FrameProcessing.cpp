// The steps a new frame of a run goes through after its read, with the
// sequencer's messages, and the finishing of a frame: history lines,
// display and the automatic FITS save.

#include "sequencer/FrameProcessing.h"

#include "base/Messages.h"
#include "files/AutoSave.h"
#include "files/ExposureStamps.h"
#include "guiding/GuidingRecord.h"
#include "imaging/ImageStore.h"
#include "imaging/ProcessingHistory.h"
#include "imaging/Redisplay.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FrameProcessingState.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr const char* DARK_HISTORY_LINE = "Dark Frame Subtracted";
constexpr const char* FLAT_HISTORY_LINE = "Flatfield Applied";

// Shows the message of a failed load; true when the frame counts as loaded
// for the rest of the command (used, or refused by the FITS reader, which
// has said so already). A file that could not be opened or has a wrong
// size is tried again with the next frame.
bool ReportCalibration(CalibrationResult result, MessageCode cannotOpen, MessageCode notAFrame) {
    switch (result) {
        case CalibrationResult::CannotOpen: ShowMessage(cannotOpen); return false;
        case CalibrationResult::NotAFrame: ShowMessage(notAFrame); return false;
        case CalibrationResult::Ok:
        case CalibrationResult::FitsReadFailed: break;
    }
    return true;
}

bool MergeWanted() {
    return sequencer.autoMerge && !cameraDialog.continuousMode && !sequencer.selfGuidedThisRun;
}

}  // namespace

void ProcessNewFrame() {
    if (cameraDialog.autoRemoveDark &&
        ReportCalibration(AutoSubtractDark(), MessageCode::DarkFrameOpenFailed, MessageCode::DarkFrameNotVyraFile))
        sequencer.darkLoaded = 1;
    if (cameraDialog.autoApplyFlat &&
        ReportCalibration(AutoApplyFlat(), MessageCode::FlatFieldOpenFailed, MessageCode::FlatFieldNotVyraFile))
        sequencer.flatLoaded = 1;
    if (!MergeWanted()) return;

    // A frame that cannot be merged ends the series; it shows the merge so far.
    switch (cameraDialog.alternativeSlewMethod ? MergeByProfiles() : MergeByStar()) {
        case MergeResult::Merged: break;
        case MergeResult::Rejected:
            cameraDialog.numberOfExposures = 1;
            ShowMessage(MessageCode::GuideStarLost);
            break;
        case MergeResult::NoStructure:
            cameraDialog.numberOfExposures = 1;
            ShowMessage(MessageCode::NoSuitableGuideStar);
            break;
    }
}

void FinishFrame() {
    exposureEndTime = ProgramClock().LocalTime();

    // The lines follow the switches, whether or not the frames were usable.
    ClearHistory();
    if (cameraDialog.autoRemoveDark) AppendHistory(DARK_HISTORY_LINE);
    if (cameraDialog.autoApplyFlat) AppendHistory(FLAT_HISTORY_LINE);

    ui().SetCursor(sequencer.cursorBeforeWait);
    Redisplay();

    if (!cameraDialog.autoSaveImage) return;
    switch (AutoSaveFits(images.mainImage.data())) {
        case AutoSaveResult::Ok: break;
        case AutoSaveResult::WriteFailed: ShowMessage(MessageCode::FileCreateFailed); return;
        case AutoSaveResult::SettingsCopyFailed: ShowMessage(MessageCode::IniSaveFailed); break;
    }
    // The image is saved: the guide log names it, so it can be matched with
    // the guiding during its exposure.
    NoteSavedImage(AutoSaveFilePath(settings.lastNum));
}

}  // namespace orvex

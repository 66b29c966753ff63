// The steps a new frame of a run goes through after its read, with the
// sequencer's messages, and the finishing of a frame: history lines,
// display and the automatic FITS save.

#include "sequencer/FrameProcessing.h"

#include <string>

#include "base/Messages.h"
#include "files/AutoSave.h"
#include "files/ExposureStamps.h"
#include "files/StatusText.h"
#include "guiding/StarLocation.h"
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

constexpr const char* PICK_A_STAR = " - the frames are saved unmerged: pick a star with Ctrl+P to merge a series";

// What the merge found, on one line of the status bar: a box would hold the
// series, and the frame's save, until someone came to answer it.
void ReportMerge(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        const std::size_t end = text.find_first_not_of('\n', at);
        text.replace(at, (end == std::string::npos ? text.size() : end) - at, " ");
    }
    ShowStatusText(text);
}

bool MergeWanted(const SequencerState& run) {
    return run.autoMerge && !cameraDialog.continuousMode && !run.selfGuidedThisRun;
}

MergeResult MergeIntoSeries(const SequencerState& run, std::span<std::uint16_t> frame) {
    std::span<std::uint16_t> accumulator = images.secondImage;
    return cameraDialog.alternativeSlewMethod ? MergeByProfiles(run, frame, accumulator)
                                              : MergeByStar(run, frame, accumulator);
}

// The history lines of the frame; they follow the switches, whether or not
// the calibration frames were usable. The automatic save writes them into
// the frame's FITS header.
void RecordFrameHistory() {
    ClearHistory();
    if (cameraDialog.autoRemoveDark) AppendHistory(DARK_HISTORY_LINE);
    if (cameraDialog.autoApplyFlat) AppendHistory(FLAT_HISTORY_LINE);
}

}  // namespace

void ProcessNewFrame(SequencerState& run, std::span<std::uint16_t> frame) {
    if (cameraDialog.autoRemoveDark &&
        ReportCalibration(AutoSubtractDark(run, frame), MessageCode::DarkFrameOpenFailed,
                          MessageCode::DarkFrameNotVyraFile))
        run.darkLoaded = 1;
    if (cameraDialog.autoApplyFlat &&
        ReportCalibration(AutoApplyFlat(run, frame), MessageCode::FlatFieldOpenFailed,
                          MessageCode::FlatFieldNotVyraFile))
        run.flatLoaded = 1;
    if (!MergeWanted(run)) return;

    // A frame that cannot be merged ends the series; it shows the merge so
    // far. A first frame without its star leaves the series unmerged.
    switch (MergeIntoSeries(run, frame)) {
        case MergeResult::Merged: break;
        case MergeResult::Rejected:
            cameraDialog.numberOfExposures = 1;
            ReportMerge(MessageText(MessageCode::GuideStarLost));
            break;
        case MergeResult::NoStructure:
            cameraDialog.numberOfExposures = 1;
            ReportMerge(MessageText(MessageCode::NoSuitableGuideStar));
            break;
        case MergeResult::StarBoxOutside:
            ReportMerge(std::string(StarLocationText(StarLocationResult::OutsideImage)) + PICK_A_STAR);
            break;
        case MergeResult::NothingToCentreOn:
            ReportMerge(std::string(StarLocationText(StarLocationResult::NothingFound)) + PICK_A_STAR);
            break;
    }
}

void FinishFrame(const SequencerState& run, std::span<const std::uint16_t> frame) {
    exposureEndTime = ProgramClock().LocalTime();
    RecordFrameHistory();
    ui().SetCursor(run.cursorBeforeWait);
    Redisplay(frame);

    if (!cameraDialog.autoSaveImage) return;
    switch (AutoSaveFits(frame.data())) {
        case AutoSaveResult::Ok: break;
        case AutoSaveResult::WriteFailed: ShowMessage(MessageCode::FileCreateFailed); return;
        case AutoSaveResult::SettingsCopyFailed: ShowMessage(MessageCode::IniSaveFailed); break;
    }
    // The image is saved: the guide log names it, so it can be matched with
    // the guiding during its exposure.
    NoteSavedImage(AutoSaveFilePath(settings.lastNum));
}

}  // namespace orvex

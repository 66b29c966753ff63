/*
 * Returns the program's global state records to their defaults and rebuilds the start picture.
 * ResetProgramState runs these two steps in that order, so the palette and start pattern are made
 * after every record has its defaults.
 */
#include "app/ProgramState.h"

#include "autoguiding/GuideCameraDialogState.h"
#include "autoguiding/GuidingAssistantRun.h"
#include "base/PointerModes.h"
#include "base/ProgressWindow.h"
#include "camera/ExposureSettings.h"
#include "files/ExposureStamps.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "files/FileCommands.h"
#include "files/FitsFields.h"
#include "files/Label.h"
#include "files/StatusText.h"
#include "imaging/ProcessingHistory.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/TrainedValues.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/ViewPreferences.h"
#include "imaging/ViewZoom.h"
#include "processing/AnalysisWindows.h"
#include "processing/FilterCommands.h"
#include "processing/Merge.h"
#include "processing/Photometry.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FocusMetric.h"
#include "sequencer/FrameProcessingState.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"
#include "settings/TimeZone.h"

namespace orvex {

// Each record has its own reset. The status-text hook is cleared by passing an empty hook, and the
// processing history is emptied last.
void ResetStateStructs() {
    ResetSettings();
    ResetDisplayState();
    ResetPointerModes();
    ResetProgressState();
    ResetExposureSettings();
    ResetCameraDialogSettings();
    ResetSequencerState();
    ResetFocusMetric();
    ResetFrameProcessingState();
    ResetExposureStamps();
    ResetGuidingState();
    ResetGuidingRecord();
    ResetGuidingPreferences();
    ResetGuidingAssistant();
    ResetViewPreferences();
    ResetViewZoom();
    ResetTelescopeDrive();
    ResetTrainedValues();
    ResetGuideCameraDialogState();
    ResetUsbLink();
    ResetReadoutState();
    ResetGuideCameraSettings();
    ResetStarPositions();
    ResetFitsFields();
    ResetFileChoices();
    SetStatusTextHook({});
    ResetLabelState();
    ResetTimeZone();
    ResetFilterParameters();
    ResetMergeState();
    ResetPhotometryState();
    ResetAnalysisWindows();
    ClearHistory();
}

// The grey palette is made before the start pattern. The background level is set to 0 last, so it
// is 0 whatever FillStartPattern left in it.
void PrepareStartImage() {
    CreateGreyPalette();
    FillStartPattern();
    images.backgroundLevel = 0;
}

void ResetProgramState() {
    ResetStateStructs();
    PrepareStartImage();
}

}  // namespace orvex

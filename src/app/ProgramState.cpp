#include "app/ProgramState.h"

#include "app/PointerState.h"
#include "camera/ExposureSettings.h"
#include "camera/ExposureStamps.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ReadoutState.h"
#include "camera/SequencerFlags.h"
#include "camera/UsbLink.h"
#include "files/FileCommands.h"
#include "files/FitsFields.h"
#include "files/Label.h"
#include "files/ProcessingHistory.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "processing/AnalysisWindows.h"
#include "processing/FilterCommands.h"
#include "processing/Merge.h"
#include "processing/Photometry.h"
#include "settings/SettingsRecord.h"
#include "settings/TimeZone.h"

namespace orvex {

void ResetStateStructs() {
    ResetSettings();
    ResetDisplayState();
    ResetPointerState();
    ResetExposureSettings();
    ResetExposureStamps();
    ResetSequencerFlags();
    ResetUsbLink();
    ResetReadoutState();
    ResetGuideCameraSettings();
    ResetStarPositions();
    ResetFitsFields();
    ResetFileChoices();
    ResetLabelState();
    ResetTimeZone();
    ResetFilterParameters();
    ResetMergeState();
    ResetPhotometryState();
    ResetAnalysisWindows();
    ClearHistory();
}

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

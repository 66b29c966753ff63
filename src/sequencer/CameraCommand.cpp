// The camera command: what comes before the exposures (the camera check,
// the dialog, the exposure times) and the clean-up after them. The exposures themselves are ExposureSeries.cpp.

#include "sequencer/CameraCommand.h"

#include "base/Messages.h"
#include "base/PointerModes.h"
#include "camera/CameraRequests.h"
#include "camera/ExposureSettings.h"
#include "sequencer/GuidingLink.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "files/FileCommands.h"
#include "files/FitsFields.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/ExposureSteps.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsFile.h"

namespace orvex {
namespace {

GotoGuiderHook gotoGuider = nullptr;

constexpr const char* NO_CAMERA_TEXT = "Sorry, No camera found on USB";
constexpr const char* DEFAULT_DARK_FRAME_PATH = "c:\\dark.def";
constexpr const char* DEFAULT_FLAT_FRAME_PATH = "c:\\flat.def";
constexpr const char* CAMERA_IMAGE_NAME = "Vyra Camera Image";
// The camera's pixel size as the FITS header gives it (PIXWIDTH, PIXHEIGH).
constexpr double CAMERA_PIXEL_WIDTH = 0.0098;
constexpr double CAMERA_PIXEL_HEIGHT = 0.0126;
// The guiding frames of a matching dark frame.
constexpr std::int32_t MATCHING_DARK_GUIDE_MS = 100;

// The run state of this command from scratch.
void PrepareCommand(SequencerState& run) {
    // The guide camera dialog's request to come back here is
    // cleared by that dialog itself when it acts on it.
    run.continuousActive = 0;
    run.cancelled = 0;
    SetFieldsSwapped(false);
    AllowLargeCorrection(false);
    fitsFields.fitsPixelWidth = CAMERA_PIXEL_WIDTH;
    fitsFields.fitsPixelHeight = CAMERA_PIXEL_HEIGHT;
    pointer.pickGuideStarMode = 0;
    if (fileChoices.darkFramePath.empty()) fileChoices.darkFramePath = DEFAULT_DARK_FRAME_PATH;
    if (fileChoices.flatFramePath.empty()) fileChoices.flatFramePath = DEFAULT_FLAT_FRAME_PATH;
    // mainImage is always the current image here; nothing to switch.
    run.darkLoaded = 0;
    run.flatLoaded = 0;
    run.selfGuidedThisRun = 0;
    run.guideCameraEnded = 0;
    run.pressPending = 0;
}

// The settings and the camera, the first time round. False when
// there is no camera (the messages have been shown).
bool MakeSureOfCamera() {
    if (usbLink.cameraFound) return true;
    if (ReadSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::NoIniFile);
    // FindCamera shows what went wrong; cameraFound says how it ended. A
    // camera another process holds is left alone: its message says it all.
    if (FindCamera() == FindResult::InUse) return false;
    SendStartupRequest();
    if (usbLink.cameraFound) return true;
    ShowMessage(MessageCode::FreeText, NO_CAMERA_TEXT);
    return false;
}

// The dialog closed without an exposure.
void CloseWithoutExposure() {
    if (display.focusFrameDisplay) {
        WaitCursor busy;
        Redisplay();
        SetFocusFrameShown(false);
    }
    if (cameraDialog.gotoGuiderRequested) {
        cameraDialog.gotoGuiderRequested = 0;
        if (gotoGuider) gotoGuider();
    }
}

// The exposure times from the dialog's units, the wait cursor.
void PrepareRun(SequencerState& run) {
    run.focusStop = 1;
    SetFocusFrameShown(false);
    SetSelfGuideMs(cameraDialog.matchingDark
                       ? MATCHING_DARK_GUIDE_MS
                       : CountTimesUnit(readout.selfGuideValue, WindowUnitMs(readout.selfGuideUnit)));
    exposure.exposureMs = CountTimesUnit(exposure.exposureValue, UnitMs(exposure.exposureUnit));
    fitsFields.fitsExposure = 0;
    run.cursorBeforeWait = ui().SetCursor(CursorShape::Wait);
    NameShownPicture(CAMERA_IMAGE_NAME);
    run.autoMerge = cameraDialog.numberOfExposures > 1 ? 1 : 0;
}

// The focus window, the merge state and the star back as they
// were before the run; the guide camera's window closed.
void CleanUp(SequencerState& run) {
    ResetFocusWindow();
    ResetSeriesMergeState();
    RestoreStarBeforeGuidingFrame();
    if (!guidingLoop.externalGuidingActive && !run.guideCameraEnded) {
        SetReferenceX(stars.previousStarX);
        SetReferenceY(stars.previousStarY);
    }
    SetFieldsSwapped(false);
    if (cameraDialog.guideCameraGuiding) {
        cameraDialog.guideCameraGuiding = 0;
        guidingLink().CloseGuideCameraWindow();
        ui().RepaintMainWindow();
    }
}

}  // namespace

void SetGotoGuiderHook(GotoGuiderHook hook) { gotoGuider = hook; }

void RunCameraCommand() {
    SequencerState& run = sequencer;
    PrepareCommand(run);
    if (!MakeSureOfCamera()) return;

    ResetSeriesMergeState();
    cameraDialog.numberOfExposures = 1;
    if (ui().RunModal({DialogId::CameraControl}) != DialogResult::Ok) {
        CloseWithoutExposure();
        return;
    }

    PrepareRun(run);
    if (cameraDialog.delayBeforeExposure) CountDownBeforeExposure();
    if (RunExposures(run) != RunFlow::EndNow) CleanUp(run);
    // The wait cursor goes however the run ended (finishing a frame may
    // have put the old one back already).
    ui().SetCursor(run.cursorBeforeWait);
}

void ResetFocusWindow() { ResetGuidingWindow(); }

}  // namespace orvex

// The focus mode (RunFocusMode): short exposures of the focus
// window one after another inside the camera dialog, each shown there with
// its peak value.

#include "sequencer/FocusMode.h"

#include "base/Messages.h"
#include "camera/ExposureSettings.h"
#include "camera/FocusExposure.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Clock.h"
#include "platform/TransferWait.h"
#include "platform/Ui.h"
#include "sequencer/CameraDialogRules.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FocusMetric.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// The focus mode takes exposures below this many units, never minutes.
constexpr std::int32_t FOCUS_VALUE_LIMIT = 100;
// delayWhenFocussing: the pause before each frame but the first, for the
// telescope to settle after the focuser moved.
constexpr std::int64_t FOCUS_SETTLE_MS = 1000;

bool FocusModeAllowed() {
    return exposure.exposureUnit != UNIT_MINUTES && exposure.exposureValue < FOCUS_VALUE_LIMIT;
}

// Before every frame but the first. False when the user stopped at the
// pause dialog.
bool ReadyForNextFrame() {
    ui().Beep();
    if (cameraDialog.pauseFocusExposures && ui().RunModal({DialogId::FocusPause}) != DialogResult::Ok) return false;
    // The settling wait dispatches nothing.
    if (settings.delayWhenFocussing) ProgramWaitFor(FOCUS_SETTLE_MS);
    return true;
}

// False when the camera has gone away: the focus mode ends. A frame that
// could not be read leaves the window showing the one before.
bool TakeFocusFrame() {
    {
        WaitCursor busy;
        static_cast<void>(FocusExposure(images.mainImage));  // its peak is exposure.focusMaxValue
    }
    if (CameraLost()) return false;
    MeasureFocusFrame(images.mainImage.data());
    MainImageReplaced();
    RefreshCameraDialog();
    return true;
}

// The focus bitmap from the window in mainImage; in auto-exposure mode its
// build also sets the next exposure from this frame's peak.
void ShowFocusFrame() {
    BuildDisplayImage();
    const BitmapResult written =
        WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), true, false);
    switch (written) {
        case BitmapResult::CreateFailed: ShowMessage(MessageCode::BitmapCreateFailed); break;
        case BitmapResult::HeaderFailed: ShowMessage(MessageCode::BitmapHeaderFailed); break;
        case BitmapResult::PixelsFailed: ShowMessage(MessageCode::BitmapWriteFailed); break;
        case BitmapResult::Ok: break;
    }
    // A file that could not be created had no picture built for it.
    if (written != BitmapResult::CreateFailed) AdjustFocusExposureAfterDisplay();
    RefreshCameraDialog();
}

}  // namespace

void RunFocusMode() {
    SequencerState& run = sequencer;
    run.focusStop = 0;
    SetFocusFrameShown(false);
    if (!FocusModeAllowed()) return;

    SetFocusFrameShown(true);
    ResetFocusMetric();
    // Stop (focusStop) is seen at the next pass; a left click at once.
    for (bool first = true; !run.focusStop; first = false) {
        if (PumpUi().leftButtonPressed || (!first && !ReadyForNextFrame()) || !TakeFocusFrame()) {
            run.focusStop = 1;
            break;
        }
        ShowFocusFrame();
    }
}

}  // namespace orvex

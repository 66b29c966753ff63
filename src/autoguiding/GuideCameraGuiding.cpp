#include "autoguiding/GuideCameraGuiding.h"

#include "autoguiding/Corrections.h"
#include "guiding/GuidingRecord.h"
#include "autoguiding/GuideCameraDialogState.h"
#include "autoguiding/GuidingChecks.h"
#include "autoguiding/GuidingReference.h"
#include "autoguiding/GuidingWindows.h"
#include "base/PointerModes.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingState.h"
#include "platform/NestedLoopStep.h"
#include "platform/Ui.h"
#include "sequencer/SequencerPump.h"
#include "sequencer/SequencerState.h"

namespace orvex {
namespace {

constexpr int SETTLING_CORRECTIONS = 3;

// A fresh guide frame, marked so and written for the windows to draw. False
// when it could not be read (the frame before stays; the link has said why).
bool TakeGuideFrame() {
    if (GuiderExposure() != LinkResult::Ok) return false;
    guideCameraDialog.guideFrameFresh = 1;
    ShowGuideFrame();
    return true;
}

// A star that cannot be found while guiding starts ends it at once: no
// further frame would find it either.
GuidingResult StarLostInStart() {
    guidingState.starLost = 1;
    return GuidingResult::StarLost;
}

// While guiding starts the windows are kept painted, but the user's input
// waits for the next full pump (the loop's, or the exposure's, which acts on
// a press as before): a command it started here - a dialog, a message box -
// would hold the start until closed, and nothing could guide meanwhile.
void KeepWindowsPainted() { ui().PumpPaintOnly(); }

void SetStatus(const char* caption) {
    guidingState.guidingStatus = caption;
    RefreshGuideCameraGuiding();
}

// One step of the loop while it runs: false once it is stopped or has
// lost its star.
bool GuideWhileActive() {
    if (!guidingState.externalGuidingActive || guidingState.starLost) return false;
    GuideCameraStep();
    return !guidingState.starLost;
}

}  // namespace

GuidingResult StartGuideCameraGuiding() {
    if (CheckGuideCameraGuiding() != GuidingResult::Ok) return GuidingResult::PreconditionFailed;
    BeginGuidingRun(GuidingRunKind::GuideCamera);
    SetStatus("Guiding Info - Creating Guiding Frame");
    UseGuideStarRadius();
    guidingState.guidingAborted = 0;

    FlushGuider();
    FlushGuider();
    if (!TakeGuideFrame()) return StarLostInStart();
    ReferenceAt(guidingState.selectedStarX, guidingState.selectedStarY);
    if (LocateGuideStar(guidingState.refX, guidingState.refY, guideCamera.guiderImage, pointer.starBoxRadius) != 0)
        return StarLostInStart();
    ReferenceFromGuideStar();

    SetStatus("Guiding Info - stabilising");
    KeepWindowsPainted();
    for (int i = 1; i <= SETTLING_CORRECTIONS; ++i) {
        if (CorrectGuideCamera(guideCamera.guiderImage) != GuidingResult::Ok) return StarLostInStart();
        RefreshGuideCameraGuiding();
        if (i < SETTLING_CORRECTIONS) {
            FlushGuider();
            if (!TakeGuideFrame()) return StarLostInStart();
        }
        if (i > 1) KeepWindowsPainted();
    }

    SetStatus("Guiding Info");
    FlushGuider();
    if (!TakeGuideFrame()) return StarLostInStart();
    KeepWindowsPainted();
    return GuidingResult::Ok;
}

void GuideCameraStep() {
    // A frame that could not be read is no measurement: no correction is
    // made from the frame before. A camera gone ends guiding.
    if (!TakeGuideFrame()) {
        if (CameraLost()) guidingState.starLost = 1;
        return;
    }
    if (CorrectGuideCamera(guideCamera.guiderImage) != GuidingResult::Ok) {
        guidingState.starLost = 1;
        return;
    }
    RefreshGuideCameraGuiding();
}

void RunGuideCameraGuiding() {
    if (!guidingState.externalGuidingActive) {
        guidingState.starLost = 0;
        OpenGuideCameraGuiding();
        guidingState.externalGuidingActive = 1;
        if (StartGuideCameraGuiding() != GuidingResult::Ok) {
            guidingState.externalGuidingActive = 0;
            CloseGuideCameraGuiding();
            return;
        }
    }
    // The step also runs while a dialog, box or menu opened from this loop's
    // pump holds it, so guiding goes on while the user works.
    NestedLoopStep keepGuiding(GuideWhileActive);
    do {
        if (!keepGuiding.Run()) break;
        DispatchPending();
    } while (guidingState.externalGuidingActive && !guidingState.starLost);
    guidingState.externalGuidingActive = 0;
    EndGuidingRun();
    CloseGuideCameraGuiding();
    // Presses here were for the guiding window ("Stop Guiding" is its way
    // out); none is kept for a later exposure.
    sequencer.pressPending = 0;
}

}  // namespace orvex

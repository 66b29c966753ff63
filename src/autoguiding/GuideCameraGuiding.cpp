#include "autoguiding/GuideCameraGuiding.h"

#include "autoguiding/Corrections.h"
#include "guiding/GuidingRecord.h"
#include "autoguiding/GuideCameraDialogState.h"
#include "autoguiding/GuidingAssistantRun.h"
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
bool TakeFrameToGuideOn() {
    if (GuiderExposure() != LinkResult::Ok) return false;
    guideCameraDialogState.guideFrameFresh = 1;
    ShowGuideFrame();
    return true;
}

// A star that cannot be found while guiding starts ends it at once: no
// further frame would find it either.
GuidingResult StarLostInStart() {
    SetStarLost(true);
    return GuidingResult::StarLost;
}

// While guiding starts the windows are kept painted, but the user's input
// waits for the next full pump (the loop's, or the exposure's, which acts on
// a press as before): a command it started here - a dialog, a message box -
// would hold the start until closed, and nothing could guide meanwhile.
void KeepWindowsPainted() { ui().PumpPaintOnly(); }

void SetStatus(const char* caption) {
    SetGuidingStatus(caption);
    RefreshGuideCameraGuiding();
}

// One step of the loop while it runs: false once it is stopped or has
// lost its star.
bool GuideWhileActive() {
    if (!guidingLoop.externalGuidingActive || guidingLoop.starLost) return false;
    GuideCameraStep();
    return !guidingLoop.starLost;
}

}  // namespace

GuidingResult StartGuideCameraGuiding() {
    if (CheckGuideCameraGuiding() != GuidingResult::Ok) return GuidingResult::PreconditionFailed;
    BeginGuidingRun(GuidingRunKind::GuideCamera);
    BeginGuidingCorrections();
    SetStatus("Guiding Info - Creating Guiding Frame");
    UseGuideStarRadius();
    SetGuidingAborted(false);

    FlushGuider();
    FlushGuider();
    if (!TakeFrameToGuideOn()) return StarLostInStart();
    ReferenceAt(pickedStar.selectedStarX, pickedStar.selectedStarY);
    const StarFix star =
        LocateGuideStar(guidingLock.refX, guidingLock.refY, guideCamera.guiderImage, pointer.starBoxRadius);
    if (!star.Found()) {
        ShowGuideStarNotFound(star);
        return StarLostInStart();
    }
    SetReference(star.at);

    SetStatus("Guiding Info - stabilising");
    KeepWindowsPainted();
    for (int i = 1; i <= SETTLING_CORRECTIONS; ++i) {
        if (CorrectGuideCamera(guideCamera.guiderImage) != GuidingResult::Ok) return StarLostInStart();
        RefreshGuideCameraGuiding();
        if (i < SETTLING_CORRECTIONS) {
            FlushGuider();
            if (!TakeFrameToGuideOn()) return StarLostInStart();
        }
        if (i > 1) KeepWindowsPainted();
    }

    SetStatus("Guiding Info");
    FlushGuider();
    if (!TakeFrameToGuideOn()) return StarLostInStart();
    KeepWindowsPainted();
    return GuidingResult::Ok;
}

void GuideCameraStep() {
    // A frame that could not be read is no measurement: no correction is
    // made from the frame before. A camera gone ends guiding.
    if (!TakeFrameToGuideOn()) {
        if (CameraLost()) SetStarLost(true);
        return;
    }
    if (CorrectGuideCamera(guideCamera.guiderImage) != GuidingResult::Ok) {
        SetStarLost(true);
        return;
    }
    RefreshGuideCameraGuiding();
}

void RunGuideCameraGuiding() {
    if (!guidingLoop.externalGuidingActive) {
        SetStarLost(false);
        OpenGuideCameraGuiding();
        SetExternalGuidingActive(true);
        if (StartGuideCameraGuiding() != GuidingResult::Ok) {
            SetExternalGuidingActive(false);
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
    } while (guidingLoop.externalGuidingActive && !guidingLoop.starLost);
    SetExternalGuidingActive(false);
    EndGuidingRun();
    CloseGuideCameraGuiding();
    // An assistant window opened while guiding ran may start now.
    RefreshGuidingAssistant();
    // Presses here were for the guiding window ("Stop Guiding" is its way
    // out); none is kept for a later exposure.
    sequencer.pressPending = 0;
}

}  // namespace orvex

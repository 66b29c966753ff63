#include "autoguiding/SelfGuiding.h"

#include "autoguiding/Corrections.h"
#include "guiding/GuidingRecord.h"
#include "autoguiding/GuidingChecks.h"
#include "autoguiding/GuidingReference.h"
#include "autoguiding/GuidingWindows.h"
#include "base/PointerModes.h"
#include "camera/ReadoutState.h"
#include "camera/SelfGuideExposure.h"
#include "guiding/GuidingFrame.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "sequencer/CameraDialogSettings.h"

namespace orvex {
namespace {

constexpr int SETTLING_FRAMES = 3;

bool DarkFrameInProgress() { return cameraDialog.matchingDark != 0; }

// Locates the star around the reference on the newest guiding frame; when
// found, it becomes the reference.
bool RemakeReference() {
    if (LocateStar(guidingState.refX, guidingState.refY, readout.frameTarget, pointer.starBoxRadius) != 0)
        return false;
    ReferenceFromStar();
    return true;
}

}  // namespace

GuidingResult StartSelfGuiding() {
    const GuidingResult ready = CheckMainCameraGuiding();
    if (ready != GuidingResult::Ok) return ready;
    BeginGuidingRun(GuidingRunKind::SelfGuided);

    guidingState.guidingStatus = "Guiding Info - Creating Guiding Frame";
    UseGuideStarRadius();
    PlaceGuidingFrame();
    ReferenceAt(stars.starX, stars.starY);

    guidingState.guidingStatus = "Guiding Info - stabilising";
    for (int i = 0; i < SETTLING_FRAMES; ++i) {
        SelfGuideExposure();
        ShowGuidingFrame();
    }
    if (!RemakeReference()) {
        guidingState.guidingFrameActive = 0;
        display.guideFrameDisplay = 0;
        return GuidingResult::StarLost;
    }

    guidingState.guidingStatus = "Guiding Info";
    SelfGuideExposure();
    static_cast<void>(RemakeReference());  // not found: the reference just made stays
    RefreshGuidingInfo();
    return GuidingResult::Ok;
}

GuidingResult SelfGuideStep() {
    SelfGuideExposure();
    if (DarkFrameInProgress()) return GuidingResult::Ok;
    ShowGuidingFrame();
    const GuidingResult corrected = CorrectMainCamera(readout.frameTarget);
    RefreshGuidingInfo();
    return corrected;
}

void SwitchGuidingFrame() {
    guidingState.guidingStatus = "Guiding Info - Switching Guiding Frame";
    for (int i = 0; i < SETTLING_FRAMES; ++i) {
        SelfGuideExposure();
        if (!DarkFrameInProgress()) ShowGuidingFrame();
    }
    // Not found: the next step reports the lost star.
    if (!DarkFrameInProgress()) static_cast<void>(RemakeReference());

    guidingState.guidingStatus = DarkFrameInProgress() ? "Guiding Info - Darkframe in Progress" : "Guiding Info";
    SelfGuideExposure();
    if (!DarkFrameInProgress()) static_cast<void>(RemakeReference());
    RefreshGuidingInfo();
}

}  // namespace orvex

#include "autoguiding/SelfGuiding.h"

#include "autoguiding/Corrections.h"
#include "guiding/GuidingRecord.h"
#include "autoguiding/GuidingChecks.h"
#include "autoguiding/GuidingReference.h"
#include "autoguiding/GuidingWindows.h"
#include "base/PointerModes.h"
#include "camera/SelfGuideExposure.h"
#include "guiding/GuidingFrame.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogSettings.h"

namespace orvex {
namespace {

constexpr int SETTLING_FRAMES = 3;

bool DarkFrameInProgress() { return cameraDialog.matchingDark != 0; }

// Locates the star around the reference on the newest guiding frame; when
// found, it becomes the reference.
bool RemakeReference() {
    const StarFix star = FindStar(guidingLock.refX, guidingLock.refY, images.mainImage.data(), pointer.starBoxRadius);
    if (!star.Found()) {
        ShowStarNotFound(star);
        return false;
    }
    SetReference(star.at);
    return true;
}

}  // namespace

GuidingResult StartSelfGuiding() {
    const GuidingResult ready = CheckMainCameraGuiding();
    if (ready != GuidingResult::Ok) return ready;
    BeginGuidingRun(GuidingRunKind::SelfGuided);
    BeginGuidingCorrections();

    SetGuidingStatus("Guiding Info - Creating Guiding Frame");
    UseGuideStarRadius();
    PlaceGuidingFrame();
    ReferenceAt(stars.starX, stars.starY);

    SetGuidingStatus("Guiding Info - stabilising");
    for (int i = 0; i < SETTLING_FRAMES; ++i) {
        if (SelfGuideExposure(images.mainImage) != LinkResult::Ok) {
            // The link has told the user why; there is no frame to guide on.
            SetGuidingFrameActive(false);
            SetGuideFrameShown(false);
            return GuidingResult::PreconditionFailed;
        }
        ShowGuidingFrame();
    }
    if (!RemakeReference()) {
        SetGuidingFrameActive(false);
        SetGuideFrameShown(false);
        return GuidingResult::StarLost;
    }

    SetGuidingStatus("Guiding Info");
    // Not read or not found: the reference just made stays.
    if (SelfGuideExposure(images.mainImage) == LinkResult::Ok) static_cast<void>(RemakeReference());
    RefreshGuidingInfo();
    return GuidingResult::Ok;
}

GuidingResult SelfGuideStep() {
    // A frame that could not be read is no measurement: no correction is
    // made from the frame before (a camera gone ends the exposure).
    if (SelfGuideExposure(images.mainImage) != LinkResult::Ok) return GuidingResult::Ok;
    if (DarkFrameInProgress()) return GuidingResult::Ok;
    ShowGuidingFrame();
    const GuidingResult corrected = CorrectMainCamera(images.mainImage.data());
    RefreshGuidingInfo();
    return corrected;
}

void SwitchGuidingFrame() {
    SetGuidingStatus("Guiding Info - Switching Guiding Frame");
    // A frame that could not be read leaves the one before (the link has
    // said why); the step after the switch tells whether guiding goes on.
    for (int i = 0; i < SETTLING_FRAMES; ++i) {
        if (SelfGuideExposure(images.mainImage) == LinkResult::Ok && !DarkFrameInProgress()) ShowGuidingFrame();
    }
    // Not found: the next step reports the lost star.
    if (!DarkFrameInProgress()) static_cast<void>(RemakeReference());

    SetGuidingStatus(DarkFrameInProgress() ? "Guiding Info - Darkframe in Progress" : "Guiding Info");
    BeginGuidingCorrections();
    if (SelfGuideExposure(images.mainImage) == LinkResult::Ok && !DarkFrameInProgress()) static_cast<void>(RemakeReference());
    RefreshGuidingInfo();
}

}  // namespace orvex

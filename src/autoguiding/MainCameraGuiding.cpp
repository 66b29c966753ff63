#include "autoguiding/MainCameraGuiding.h"

#include "autoguiding/Corrections.h"
#include "guiding/GuidingRecord.h"
#include "autoguiding/GuidingChecks.h"
#include "autoguiding/GuidingReference.h"
#include "autoguiding/GuidingWindows.h"
#include "base/Messages.h"
#include "base/PointerModes.h"
#include "camera/FocusExposure.h"
#include "camera/ReadoutState.h"
#include "guiding/GuidingFrame.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/TransferWait.h"
#include "sequencer/CameraCommand.h"

namespace orvex {
namespace {

// Keeps the windows alive between frames; a key or mouse-button press stops
// guiding after the frame in hand.
void PumpGuidingMessages() {
    if (!PumpUi().Interrupted()) return;
    SetGuidingRunning(false);
    SetGuidingAborted(true);
}

bool BeginGuiding() {
    if (CheckMainCameraGuiding() != GuidingResult::Ok) return false;
    BeginGuidingRun(GuidingRunKind::MainCamera);
    BeginGuidingCorrections();
    SetGuidingFrameActive(true);
    SetGuidingRunning(true);
    UseGuideStarRadius();
    PlaceGuidingFrame();
    SetGuidingAborted(false);
    ReferenceAt(stars.starX, stars.starY);
    return true;
}

// The first frame: the star located twice where it is, and the result is
// the reference.
void MakeFirstReference() {
    static_cast<void>(LocateStar(stars.starX, stars.starY, images.mainImage.data(), pointer.starBoxRadius));
    static_cast<void>(LocateStar(stars.starX, stars.starY, images.mainImage.data(), pointer.starBoxRadius));
    ReferenceFromStar();
    SetFirstGuidingFrame(false);
    SetGuidingStatus("Guiding Info");
    OpenGuidingInfo();
}

void GuideOneFrame() {
    PumpGuidingMessages();
    // A frame that could not be read is no measurement: no correction is
    // made from the frame before. A camera gone ends guiding.
    if (GuidingWindowExposure(images.mainImage) != LinkResult::Ok) {
        if (CameraLost()) SetGuidingRunning(false);
        return;
    }
    if (guidingLoop.firstGuidingFrame) MakeFirstReference();
    PumpGuidingMessages();
    if (guidingLoop.guidingAborted) return;
    ShowGuidingFrame();
    // A lost star ends guiding: without the guiding frame the next frame
    // would be searched as a full image.
    if (CorrectMainCamera(images.mainImage.data()) != GuidingResult::Ok) SetGuidingRunning(false);
    RefreshGuidingInfo();
}

void EndGuiding() {
    EndGuidingRun();
    ShowMessage(MessageCode::GuidingTerminated);
    CloseGuidingInfo();
    SetFirstGuidingFrame(true);
    SetGuidingAborted(false);
    SetGuidingRunning(false);
    // The main window shows the full image again and takes clicks.
    SetGuidingFrameActive(false);
    SetGuideFrameShown(false);
    ResetFocusWindow();
    RestoreStarBeforeGuidingFrame();
}

}  // namespace

void RunMainCameraGuiding() {
    if (!BeginGuiding()) return;
    while (guidingLoop.guidingRunning) GuideOneFrame();
    EndGuiding();
}

}  // namespace orvex

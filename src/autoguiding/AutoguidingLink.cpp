#include "autoguiding/AutoguidingLink.h"

#include "autoguiding/Dithering.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/SelfGuiding.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"

namespace orvex {

GuidingResult AutoguidingLink::StartSelfGuiding() { return orvex::StartSelfGuiding(); }

GuidingResult AutoguidingLink::StepSelfGuiding() { return SelfGuideStep(); }

// A star not found after the switch is reported by the next step.
GuidingResult AutoguidingLink::SwitchFrame() {
    SwitchGuidingFrame();
    return GuidingResult::Ok;
}

GuidingResult AutoguidingLink::StartGuideCamera() {
    OpenGuideCameraGuiding();
    const GuidingResult started = StartGuideCameraGuiding();
    if (started != GuidingResult::Ok) CloseGuideCameraGuiding();
    return started;
}

GuidingResult AutoguidingLink::StepGuideCamera() {
    GuideCameraStep();
    return guidingLoop.starLost ? GuidingResult::StarLost : GuidingResult::Ok;
}

GuidingResult AutoguidingLink::DitherBetweenFrames(bool firstOfRun, bool onGuideCamera) {
    return orvex::DitherBetweenFrames(firstOfRun, onGuideCamera);
}

void AutoguidingLink::OpenGuidingInfoWindow() { OpenGuidingInfo(); }
// The self-guided exposure is over.
void AutoguidingLink::CloseGuidingInfoWindow() {
    EndGuidingRun();
    CloseGuidingInfo();
}

void AutoguidingLink::ResetGuidingInfoDrawing() {
    SetGuidingError(0, 0);
    RefreshGuidingInfo();
}

// The guide-camera-guided exposure is over.
void AutoguidingLink::CloseGuideCameraWindow() {
    EndGuidingRun();
    CloseGuideCameraGuiding();
}

void InstallAutoguidingLink() {
    static AutoguidingLink link;
    static_cast<void>(SetGuidingLink(&link));  // the replaced link is the default or this one
}

}  // namespace orvex

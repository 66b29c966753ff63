#include "autoguiding/AutoguidingLink.h"

#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/SelfGuiding.h"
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
    return guidingState.starLost ? GuidingResult::StarLost : GuidingResult::Ok;
}

void AutoguidingLink::OpenGuidingInfoWindow() { OpenGuidingInfo(); }
void AutoguidingLink::CloseGuidingInfoWindow() { CloseGuidingInfo(); }

void AutoguidingLink::ResetGuidingInfoDrawing() {
    guidingState.errX = 0;
    guidingState.errY = 0;
    RefreshGuidingInfo();
}

void AutoguidingLink::CloseGuideCameraWindow() { CloseGuideCameraGuiding(); }

void InstallAutoguidingLink() {
    static AutoguidingLink link;
    static_cast<void>(SetGuidingLink(&link));  // the replaced link is the default or this one
}

}  // namespace orvex

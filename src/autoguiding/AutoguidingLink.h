#pragma once
// The guiding the camera command reaches through guidingLink(): self-guiding
// and guide-camera guiding of a main exposure, and the guiding windows
// around it.

#include "sequencer/GuidingLink.h"

namespace orvex {

class AutoguidingLink final : public GuidingLink {
public:
    GuidingResult StartSelfGuiding() override;
    GuidingResult StepSelfGuiding() override;
    GuidingResult SwitchFrame() override;
    // Opens the AutoGuider Camera Guiding window and starts; a failed start
    // closes it again.
    GuidingResult StartGuideCamera() override;
    GuidingResult StepGuideCamera() override;
    GuidingResult DitherBetweenFrames(bool firstOfRun, bool onGuideCamera) override;
    void OpenGuidingInfoWindow() override;
    void CloseGuidingInfoWindow() override;
    // The next exposure's Guiding Info window starts without the last
    // exposure's error.
    void ResetGuidingInfoDrawing() override;
    void CloseGuideCameraWindow() override;
};

// Installs the one AutoguidingLink.
void InstallAutoguidingLink();

}  // namespace orvex

#pragma once
// The program's own guiding link, noting when self-guiding made its
// reference: from then on guiding holds the stars where they were.

#include <cstdint>

#include "autoguiding/AutoguidingLink.h"
#include "platform/Clock.h"

namespace orvex::testing {

// Notes when self-guiding made its reference, and guides as the program does.
class ClockedLink final : public GuidingLink {
public:
    std::int64_t startedMs = -1;
    GuidingResult StartSelfGuiding() override {
        const GuidingResult started = inner_.StartSelfGuiding();
        startedMs = ProgramNowMs();
        return started;
    }
    GuidingResult StepSelfGuiding() override { return inner_.StepSelfGuiding(); }
    GuidingResult SwitchFrame() override { return inner_.SwitchFrame(); }
    GuidingResult StartGuideCamera() override { return inner_.StartGuideCamera(); }
    GuidingResult StepGuideCamera() override { return inner_.StepGuideCamera(); }
    void OpenGuidingInfoWindow() override { inner_.OpenGuidingInfoWindow(); }
    void CloseGuidingInfoWindow() override { inner_.CloseGuidingInfoWindow(); }
    void ResetGuidingInfoDrawing() override { inner_.ResetGuidingInfoDrawing(); }
    void CloseGuideCameraWindow() override { inner_.CloseGuideCameraWindow(); }

private:
    AutoguidingLink inner_;
};

}  // namespace orvex::testing

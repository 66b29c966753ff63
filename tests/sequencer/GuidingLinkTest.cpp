// The link from the sequencer to guiding: without guiding installed every
// call must say so, never pretend to have guided.

#include <gtest/gtest.h>

#include <utility>

#include "sequencer/GuidingLink.h"

namespace orvex {
namespace {

using Call = GuidingResult (GuidingLink::*)();

const std::pair<const char*, Call> CALLS[] = {
    {"StartSelfGuiding", &GuidingLink::StartSelfGuiding}, {"StepSelfGuiding", &GuidingLink::StepSelfGuiding},
    {"SwitchFrame", &GuidingLink::SwitchFrame},           {"StartGuideCamera", &GuidingLink::StartGuideCamera},
    {"StepGuideCamera", &GuidingLink::StepGuideCamera},
};

// Answers Ok to everything, so its calls are told from the default's.
class ReadyGuiding final : public GuidingLink {
public:
    GuidingResult StartSelfGuiding() override { return GuidingResult::Ok; }
    GuidingResult StepSelfGuiding() override { return GuidingResult::Ok; }
    GuidingResult SwitchFrame() override { return GuidingResult::Ok; }
    GuidingResult StartGuideCamera() override { return GuidingResult::Ok; }
    GuidingResult StepGuideCamera() override { return GuidingResult::Ok; }
};

TEST(GuidingLinkTest, WithoutGuidingEveryCallReportsNotAvailable) {
    for (const auto& [name, call] : CALLS) EXPECT_EQ((guidingLink().*call)(), GuidingResult::NotAvailable) << name;
}

TEST(GuidingLinkTest, TheInstalledLinkAnswersUntilItIsTakenAway) {
    ReadyGuiding ready;
    EXPECT_EQ(SetGuidingLink(&ready), nullptr);
    for (const auto& [name, call] : CALLS) EXPECT_EQ((guidingLink().*call)(), GuidingResult::Ok) << name;
    EXPECT_EQ(SetGuidingLink(nullptr), &ready);
    for (const auto& [name, call] : CALLS) EXPECT_EQ((guidingLink().*call)(), GuidingResult::NotAvailable) << name;
}

// A link that guides but has no windows need not say so: the window calls
// do nothing by default, with or without a link installed.
TEST(GuidingLinkTest, TheWindowCallsDoNothingUnlessALinkHasWindows) {
    ReadyGuiding ready;
    for (GuidingLink* link : {&guidingLink(), static_cast<GuidingLink*>(&ready)}) {
        link->OpenGuidingInfoWindow();
        link->ResetGuidingInfoDrawing();
        link->CloseGuidingInfoWindow();
        link->CloseGuideCameraWindow();
    }
    EXPECT_EQ(ready.StartSelfGuiding(), GuidingResult::Ok);
}

}  // namespace
}  // namespace orvex

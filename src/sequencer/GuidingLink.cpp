/*
 * Keeps one installed GuidingLink behind guidingLink(). Until SetGuidingLink installs another, a
 * built-in link answers NotAvailable to every guiding call. Passing nullptr falls back to that
 * built-in link.
 */
#include "sequencer/GuidingLink.h"

namespace orvex {
namespace {

// The default link. Each pure guiding call reports NotAvailable, and the base class's defaulted
// dither and window calls are left as they are.
class UnavailableGuiding final : public GuidingLink {
public:
    GuidingResult StartSelfGuiding() override { return GuidingResult::NotAvailable; }
    GuidingResult StepSelfGuiding() override { return GuidingResult::NotAvailable; }
    GuidingResult SwitchFrame() override { return GuidingResult::NotAvailable; }
    GuidingResult StartGuideCamera() override { return GuidingResult::NotAvailable; }
    GuidingResult StepGuideCamera() override { return GuidingResult::NotAvailable; }
};

UnavailableGuiding unavailable;
GuidingLink* installed = &unavailable;

}  // namespace

GuidingLink& guidingLink() { return *installed; }

GuidingLink* SetGuidingLink(GuidingLink* instance) {
    GuidingLink* old = installed;
    installed = instance ? instance : &unavailable;
    // The default is reported as nullptr, so a caller can pass the returned pointer straight back
    // to SetGuidingLink to restore what was installed before.
    return old == &unavailable ? nullptr : old;
}

}  // namespace orvex

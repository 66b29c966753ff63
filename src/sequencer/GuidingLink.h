#pragma once
// How the exposure sequencer reaches the guiding loops. They sit above the
// sequencer (they use its pumps), so the sequencer never includes them: it
// calls the one installed GuidingLink, which autoguiding implements and
// installs. Until then a link that guides nothing answers, and the
// sequencer must cope with that.

namespace orvex {

// What a guiding call reports. [[nodiscard]]: every answer but Ok changes
// what the sequencer does next, so none may be dropped unread.
enum class [[nodiscard]] GuidingResult {
    Ok,                  // ready, or the step went through
    PreconditionFailed,  // no camera, no star picked, ...; a message was shown
    NoTelescope,         // the telescope did not answer; a message was shown
    StarLost,            // the star was not found in the frame
    NotAvailable,        // no guiding is installed
};

class GuidingLink {
public:
    virtual ~GuidingLink() = default;

    // Self-guiding through the main camera, interleaved with a long exposure:
    // prepares the guiding frame and reference before the exposure, takes one
    // frame and correction per step, and re-makes the reference after the
    // half-time field swap.
    virtual GuidingResult StartSelfGuiding() = 0;
    virtual GuidingResult StepSelfGuiding() = 0;
    virtual GuidingResult SwitchFrame() = 0;

    // Guiding through the guide camera while the main camera exposes. The
    // start opens the guide camera's guiding window (dialog 25).
    virtual GuidingResult StartGuideCamera() = 0;
    virtual GuidingResult StepGuideCamera() = 0;

    // Between two exposures of a guided run: moves the star by the next
    // dither and guides until it settles (self-guided, or on the guide
    // camera). Ok also when a press cancelled; StarLost ends the run.
    virtual GuidingResult DitherBetweenFrames(bool /*firstOfRun*/, bool /*onGuideCamera*/) {
        return GuidingResult::NotAvailable;
    }

    // The guiding windows around a guided exposure. Their defaults do
    // nothing: without guiding there is no window to show.
    // The Guiding Info window (dialog 22), captioned with the sequencer's
    // guidingStatus: opened when a self-guided exposure is armed, closed at
    // its read, on a cancel or when the star is lost.
    virtual void OpenGuidingInfoWindow() {}
    virtual void CloseGuidingInfoWindow() {}
    // Forgets what the Guiding Info window drew of the last exposure, so the
    // next one starts a fresh picture.
    virtual void ResetGuidingInfoDrawing() {}
    // Closes the guide camera's guiding window if it is open.
    virtual void CloseGuideCameraWindow() {}
};

// The installed link; before one is installed, every call answers
// NotAvailable.
GuidingLink& guidingLink();
// Installs `instance` (not owned; it must outlive its use) and returns the
// one it replaced (nullptr for the default). nullptr goes back to the default.
GuidingLink* SetGuidingLink(GuidingLink* instance);

}  // namespace orvex

#include "autoguiding/Dithering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "autoguiding/Corrections.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/SelfGuiding.h"
#include "base/FormatText.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "guiding/DitherPattern.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "sequencer/SequencerPump.h"

namespace orvex {
namespace {

constexpr const char* DITHERING_STATUS = "Guiding Info - Dithering";
constexpr const char* GUIDING_STATUS = "Guiding Info";

struct DitherRun {
    double originX = 0;  // the lock position at the run's first dither
    double originY = 0;
    std::optional<DitherSequence> pattern;
};
DitherRun ditherRun;

double LockX() { return guidingLock.refX + guidingLock.refXTenths / 10.0; }
double LockY() { return guidingLock.refY + guidingLock.refYTenths / 10.0; }

// The lock position to the nearest tenth, as guiding keeps it.
void SetLock(double x, double y) {
    const auto tenths = [](double pixels) { return static_cast<std::int32_t>(std::lround(pixels * 10)); };
    const std::int32_t x10 = tenths(x), y10 = tenths(y);
    SetReference({x10 / 10, y10 / 10, x10 % 10, y10 % 10});
}

void StartPattern() {
    ditherRun.originX = LockX();
    ditherRun.originY = LockY();
    ditherRun.pattern.emplace(guidingPreferences.ditherPattern, guidingPreferences.ditherPixels, ProgramRandomSeed());
}

void MoveLock() {
    const DitherOffset offset = ditherRun.pattern->Next();
    SetLock(ditherRun.originX + offset.x, ditherRun.originY + offset.y);
    RestartPeriodicErrorPrediction();
    NoteGuidingEvent("dither", FormatText("offset %+.2f %+.2f px to lock %.1f %.1f", offset.x, offset.y, LockX(), LockY()));
}

enum class Settling { Settled, TimedOut, Cancelled, StarLost, CameraGone };

// Guides frame after frame through `guideOneFrame` (false when the star was
// lost) until the error settles, the time runs out or a press cancels.
Settling Settle(bool (*guideOneFrame)()) {
    const std::int64_t start = ProgramNowMs();
    const std::int64_t deadline = start + std::int64_t{guidingPreferences.settleTimeoutSec} * 1000;
    std::int32_t frames = 0, steady = 0;
    double error = 0;
    for (;;) {
        if (ProgramNowMs() >= deadline) {
            NoteGuidingEvent("settle timed out", FormatText("error %.2f px after %d s", error, guidingPreferences.settleTimeoutSec));
            return Settling::TimedOut;
        }
        const std::int32_t noted = guidingRecord.frames;
        if (!guideOneFrame()) return Settling::StarLost;
        // The link has told the user; no later frame would come either.
        if (CameraLost()) return Settling::CameraGone;
        ++frames;
        // A frame that could not be read measured nothing: the count waits.
        if (guidingRecord.frames > noted) {
            const GuidedFrame& newest = guidingRecord.recent[(guidingRecord.frames - 1) % GUIDING_RECORD_FRAMES];
            error = std::hypot(newest.error.ra, newest.error.dec);
            steady = error < guidingPreferences.settlePixels ? steady + 1 : 0;
        }
        if (steady >= guidingPreferences.settleFrames) {
            NoteGuidingEvent("settled", FormatText("%d frames in %.1f s", frames, (ProgramNowMs() - start) / 1000.0));
            return Settling::Settled;
        }
        if (PumpMessages()) return Settling::Cancelled;
    }
}

GuidingResult ResultOf(Settling settling) {
    switch (settling) {
        case Settling::StarLost: return GuidingResult::StarLost;
        case Settling::CameraGone: return GuidingResult::PreconditionFailed;
        default: return GuidingResult::Ok;
    }
}

bool SelfGuideFrame() { return SelfGuideStep() != GuidingResult::StarLost; }

bool GuideCameraFrame() {
    GuideCameraStep();
    return !guidingLoop.starLost;
}

// Between two self-guided exposures the main camera is free: the guiding
// frames are read into mainImage as during an exposure, the finished frame
// kept aside and shown again afterwards. The settling is a guiding run of
// its own in the log, so that each exposure's statistics are its own.
GuidingResult DitherSelfGuided() {
    const std::vector<std::uint16_t> finished(images.mainImage.begin(), images.mainImage.end());
    SetFieldsSwapped(false);
    SetGuideFrameShown(true);
    AllowLargeCorrection(true);  // the star is meant to jump
    BeginGuidingRun(GuidingRunKind::SelfGuided);
    SetGuidingStatus(DITHERING_STATUS);
    OpenGuidingInfo();
    DispatchPending();  // the window drawn before the first frame's wait
    MoveLock();
    const Settling settling = Settle(SelfGuideFrame);
    AllowLargeCorrection(false);
    SetGuidingStatus(GUIDING_STATUS);
    EndGuidingRun();
    CloseGuidingInfo();
    std::copy(finished.begin(), finished.end(), images.mainImage.begin());
    SetGuideFrameShown(false);
    Redisplay();
    return ResultOf(settling);
}

// The guide camera guides on between the exposures; its run goes on.
GuidingResult DitherGuideCamera() {
    AllowLargeCorrection(true);
    SetGuidingStatus(DITHERING_STATUS);
    RefreshGuideCameraGuiding();
    MoveLock();
    const Settling settling = Settle(GuideCameraFrame);
    AllowLargeCorrection(false);
    SetGuidingStatus(GUIDING_STATUS);
    RefreshGuideCameraGuiding();
    return ResultOf(settling);
}

}  // namespace

GuidingResult DitherBetweenFrames(bool firstOfRun, bool onGuideCamera) {
    if (firstOfRun || !ditherRun.pattern) StartPattern();
    return onGuideCamera ? DitherGuideCamera() : DitherSelfGuided();
}

}  // namespace orvex

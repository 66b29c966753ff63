#include "autoguiding/Corrections.h"

#include <algorithm>
#include <cstdint>

#include "base/PointerModes.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingCorrection.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/TelescopeDrive.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Clock.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

// The brightest pixel within 2 pixels of (x, y) on a frame of `columns`
// x `rows` words.
std::int32_t PeakNear(const std::uint16_t* frame, int columns, int rows, int x, int y) {
    std::int32_t peak = 0;
    for (int v = std::max(0, y - 2); v <= std::min(rows - 1, y + 2); ++v)
        for (int u = std::max(0, x - 2); u <= std::min(columns - 1, x + 2); ++u)
            peak = std::max<std::int32_t>(peak, frame[v * columns + u]);
    return peak;
}

// Sends an axis's pulse when it has one, a beep on either side, and notes
// it in the frame's record.
void Pulse(const AxisPulse& pulse, char& notedDirection, std::int32_t& notedMs) {
    if (!pulse.Pulses()) return;
    notedDirection = pulse.direction;
    notedMs = pulse.durationMs;
    ui().Beep();
    PulseTelescope({pulse.direction, pulse.durationMs});
    ui().Beep();
}

// Keeps the correction, pulses both axes (RA first) and notes the frame:
// where the star was and the error measured before the correction.
void PulseAndNote(const GuidingCorrection& correction, const StarFix& star, std::int32_t peak) {
    GuidedFrame noted;
    noted.timeMs = ProgramNowMs();
    noted.starX = star.at.x + star.at.xTenths / 10.0;
    noted.starY = star.at.y + star.at.yTenths / 10.0;
    noted.error = {correction.loggedErrorX / 1000.0, correction.loggedErrorY / 1000.0};
    noted.peak = peak;
    RememberCorrection(correction);
    Pulse(correction.ra, noted.raDirection, noted.raPulseMs);
    Pulse(correction.dec, noted.decDirection, noted.decPulseMs);
    NoteGuidedFrame(noted);
}

void NoteLostFrame() {
    GuidedFrame noted;
    noted.lost = true;
    NoteGuidedFrame(noted);
}

}  // namespace

GuidingResult CorrectMainCamera(const std::uint16_t* frame) {
    const StarFix star = FindStar(guidingLock.refX, guidingLock.refY, frame, pointer.starBoxRadius);
    if (!star.Found()) {
        ShowStarNotFound(star);
        SetGuidingFrameActive(false);
        SetSelfGuidingActive(false);
        SetGuideFrameShown(false);
        NoteLostFrame();
        return GuidingResult::StarLost;
    }
    const GuidingCorrection correction = CorrectGuiding(
        star, Reference(), MainCameraCorrectionRules(guidingLoop.largeCorrectionAllowed), LastDirectionsInUse());
    PulseAndNote(correction, star, PeakNear(frame, SMALL_FRAME_SIDE, SMALL_FRAME_SIDE, star.at.x, star.at.y));
    return GuidingResult::Ok;
}

GuidingResult CorrectGuideCamera(const std::uint16_t* frame) {
    const StarFix star = LocateGuideStar(guidingLock.refX, guidingLock.refY, frame, pointer.starBoxRadius);
    if (!star.Found()) {
        ShowGuideStarNotFound(star);
        SetStarLost(true);
        NoteLostFrame();
        return GuidingResult::StarLost;
    }
    const GuidingCorrection correction = CorrectGuiding(
        star, Reference(), GuideCameraCorrectionRules(guidingLoop.largeCorrectionAllowed), LastDirectionsInUse());
    PulseAndNote(correction, star, PeakNear(frame, GUIDER_STRIDE, IMAGE_ROWS, star.at.x, star.at.y));
    return GuidingResult::Ok;
}

}  // namespace orvex

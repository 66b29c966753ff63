#include "autoguiding/Corrections.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/PointerModes.h"
#include "guiding/GuideCorrection.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/TrainedValues.h"
#include "imaging/DisplayState.h"
#include "platform/Ui.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Beyond these the star is taken to have jumped (a cosmic ray, a passing
// cloud), and the frame is not corrected.
constexpr std::int32_t MAIN_CAMERA_JUMP = 5000;
constexpr std::int32_t GUIDE_CAMERA_JUMP = 8000;
// Dead bands, thousandths of a pixel; with ignoreDrift only real drift of a
// pixel or more is corrected.
constexpr std::int32_t MAIN_RA_DEAD_BAND = 50;
constexpr std::int32_t MAIN_DEC_DEAD_BAND = 30;
constexpr std::int32_t MAIN_DRIFT_DEAD_BAND = 1000;
constexpr std::int32_t GUIDER_DEAD_BAND = 30;
constexpr std::int32_t GUIDER_DRIFT_DEAD_BAND = 300;

AxisLetters RaLetters() { return {DirectionLetter(Compass::East), DirectionLetter(Compass::West)}; }
AxisLetters DecLetters() { return {DirectionLetter(Compass::North), DirectionLetter(Compass::South)}; }

// Sends the pulse when there is one, a beep on either side, and notes its
// direction as the axis's last.
void Apply(const AxisPulse& pulse, char& lastDirection) {
    if (!pulse.corrected) return;
    lastDirection = pulse.direction;
    telescopeDrive.driveDirection = pulse.direction;
    telescopeDrive.pulseDuration = pulse.durationMs;
    if (!pulse.Pulses()) return;
    ui().Beep();
    PulseTelescope();
    ui().Beep();
}

bool Jumped(std::int32_t limit) {
    return std::abs(std::int32_t{guidingState.errX}) > limit || std::abs(std::int32_t{guidingState.errY}) > limit;
}

// The 16-bit "Slew time" of a pulse length.
std::int16_t SlewTime(std::int32_t ms) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(ms, INT16_MIN, INT16_MAX));
}

void MainStarLost() {
    guidingState.guidingFrameActive = 0;
    guidingState.selfGuidingActive = 0;
    display.guideFrameDisplay = 0;
}

void CorrectUntrainedGuider() {
    if (Jumped(GUIDE_CAMERA_JUMP)) return;
    const std::int32_t deadBand = settings.ignoreDrift ? GUIDER_DRIFT_DEAD_BAND : GUIDER_DEAD_BAND;
    const AxisPulse ra = CorrectAxis(guidingState.errX,
                                     {settings.guiderRaPixelsPerSec, settings.guiderRaBacklash,
                                      settings.guiderHysteresisRa, deadBand},
                                     guidingState.lastRaDirection, RaLetters());
    if (ra.corrected) {
        guidingState.errX = ra.amount;
        guidingState.slewTimeX = SlewTime(ra.durationMs);
    }
    Apply(ra, guidingState.lastRaDirection);
    const AxisPulse dec = CorrectAxis(guidingState.errY,
                                      {settings.guiderDecPixelsPerSec, settings.guiderDecBacklash,
                                       settings.guiderHysteresisDec, deadBand},
                                      guidingState.lastDecDirection, DecLetters());
    if (dec.corrected) {
        guidingState.errY = dec.amount;
        guidingState.slewTimeY = SlewTime(dec.durationMs);
    }
    Apply(dec, guidingState.lastDecDirection);
}

TrainedAxes AxesOfTraining() { return {trained.raAxisX, trained.raAxisY, trained.decAxisX, trained.decAxisY}; }

// The error split along the trained axes: the part along the westward axis
// goes out west (or east when it points the other way), the part along the
// northward axis north (or south).
void CorrectTrainedGuider() {
    const SplitError split = SplitAlongAxes(guidingState.errX, guidingState.errY, AxesOfTraining());
    Apply(CorrectTrainedAxis(split.west,
                             {trained.latestRaRate, trained.latestRaBacklash, settings.guiderHysteresisRa, 0},
                             guidingState.lastRaDirection,
                             {DirectionLetter(Compass::West), DirectionLetter(Compass::East)}),
          guidingState.lastRaDirection);
    Apply(CorrectTrainedAxis(split.north,
                             {trained.latestDecRate, trained.latestDecBacklash, settings.guiderHysteresisDec, 0},
                             guidingState.lastDecDirection, DecLetters()),
          guidingState.lastDecDirection);
}

bool GuidesWithTrainedValues() {
    return trained.useTrainedValues && !settings.ignoreRaAngle && CanSplit(AxesOfTraining());
}

}  // namespace

GuidingResult CorrectMainCamera(const std::uint16_t* frame) {
    if (LocateStar(guidingState.refX, guidingState.refY, frame, pointer.starBoxRadius) != 0) {
        MainStarLost();
        return GuidingResult::StarLost;
    }
    guidingState.errX = GuidingError(guidingState.refX, guidingState.refXTenths, stars.starX, stars.starXTenths);
    guidingState.errY = GuidingError(guidingState.refY, guidingState.refYTenths, stars.starY, stars.starYTenths);
    if (Jumped(MAIN_CAMERA_JUMP) && !guidingState.largeCorrectionAllowed) return GuidingResult::Ok;

    const std::int32_t raDeadBand = settings.ignoreDrift ? MAIN_DRIFT_DEAD_BAND : MAIN_RA_DEAD_BAND;
    const std::int32_t decDeadBand = settings.ignoreDrift ? MAIN_DRIFT_DEAD_BAND : MAIN_DEC_DEAD_BAND;
    const AxisPulse ra = CorrectAxis(
        guidingState.errX, {settings.raPixelsPerSec, settings.raBacklash, settings.hysteresisRa, raDeadBand},
        guidingState.lastRaDirection, RaLetters());
    if (ra.corrected) guidingState.errX = ra.amount;
    Apply(ra, guidingState.lastRaDirection);
    const AxisPulse dec = CorrectAxis(
        guidingState.errY, {settings.decPixelsPerSec, settings.decBacklash, settings.hysteresisDec, decDeadBand},
        guidingState.lastDecDirection, DecLetters());
    if (dec.corrected) guidingState.errY = dec.amount;
    Apply(dec, guidingState.lastDecDirection);
    return GuidingResult::Ok;
}

GuidingResult CorrectGuideCamera(const std::uint16_t* frame) {
    if (LocateGuideStar(guidingState.refX, guidingState.refY, frame, pointer.starBoxRadius) != 0) {
        guidingState.starLost = 1;
        return GuidingResult::StarLost;
    }
    guidingState.errX =
        GuidingError(guidingState.refX, guidingState.refXTenths, stars.guideStarX, stars.guideStarXTenths);
    guidingState.errY =
        GuidingError(guidingState.refY, guidingState.refYTenths, stars.guideStarY, stars.guideStarYTenths);
    if (GuidesWithTrainedValues())
        CorrectTrainedGuider();
    else
        CorrectUntrainedGuider();
    return GuidingResult::Ok;
}

}  // namespace orvex

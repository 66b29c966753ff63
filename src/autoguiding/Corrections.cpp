#include "autoguiding/Corrections.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/PointerModes.h"
#include "guiding/GuideCorrection.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "guiding/MainCameraCalibration.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/TrainedValues.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Clock.h"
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

AxisCalibration Calibration(std::int32_t pixelsPerSec, std::int32_t backlashPx, std::int32_t hysteresis,
                            std::int32_t deadBand) {
    return {static_cast<double>(pixelsPerSec), static_cast<double>(backlashPx), hysteresis, deadBand};
}

AxisLetters RaLetters() { return {DirectionLetter(Compass::East), DirectionLetter(Compass::West)}; }
AxisLetters DecLetters() { return {DirectionLetter(Compass::North), DirectionLetter(Compass::South)}; }

// The frame being corrected, as the guide log and graph see it.
GuidedFrame noted;

// Sends the pulse when there is one, a beep on either side, and notes its
// direction as the axis's last and the pulse in the frame's record.
void Apply(const AxisPulse& pulse, char& lastDirection, char& notedDirection, std::int32_t& notedMs) {
    if (!pulse.corrected) return;
    if (pulse.Pulses()) {
        notedDirection = pulse.direction;
        notedMs = pulse.durationMs;
    }
    lastDirection = pulse.direction;
    telescopeDrive.driveDirection = pulse.direction;
    telescopeDrive.pulseDuration = pulse.durationMs;
    if (!pulse.Pulses()) return;
    ui().Beep();
    PulseTelescope();
    ui().Beep();
}

// The brightest pixel within 2 pixels of (x, y) on a frame of `columns`
// x `rows` words.
std::int32_t PeakNear(const std::uint16_t* frame, int columns, int rows, int x, int y) {
    std::int32_t peak = 0;
    for (int v = std::max(0, y - 2); v <= std::min(rows - 1, y + 2); ++v)
        for (int u = std::max(0, x - 2); u <= std::min(columns - 1, x + 2); ++u)
            peak = std::max<std::int32_t>(peak, frame[v * columns + u]);
    return peak;
}

// A new frame to note: where the star is and the error measured, before
// any correction changes errX/errY.
void StartNote(std::int32_t x, std::int32_t xTenths, std::int32_t y, std::int32_t yTenths, std::int32_t peak) {
    noted = GuidedFrame{};
    noted.timeMs = ProgramNowMs();
    noted.starX = x + xTenths / 10.0;
    noted.starY = y + yTenths / 10.0;
    noted.error = {guidingState.errX / 1000.0, guidingState.errY / 1000.0};
    noted.peak = peak;
}

void NoteLostFrame() {
    noted = GuidedFrame{};
    noted.lost = true;
    NoteGuidedFrame(noted);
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
    SetGuideFrameShown(false);
}

void CorrectUntrainedGuider() {
    // A dither moves the star on purpose, farther than a jump.
    if (Jumped(GUIDE_CAMERA_JUMP) && !guidingState.largeCorrectionAllowed) return;
    const std::int32_t deadBand = settings.ignoreDrift ? GUIDER_DRIFT_DEAD_BAND : GUIDER_DEAD_BAND;
    const AxisPulse ra = CorrectAxis(guidingState.errX,
                                     Calibration(settings.guiderRaPixelsPerSec, settings.guiderRaBacklash,
                                                 settings.guiderHysteresisRa, deadBand),
                                     guidingState.lastRaDirection, RaLetters());
    if (ra.corrected) {
        guidingState.errX = ra.amount;
        guidingState.slewTimeX = SlewTime(ra.durationMs);
    }
    Apply(ra, guidingState.lastRaDirection, noted.raDirection, noted.raPulseMs);
    const AxisPulse dec = CorrectAxis(guidingState.errY,
                                      Calibration(settings.guiderDecPixelsPerSec, settings.guiderDecBacklash,
                                                  settings.guiderHysteresisDec, deadBand),
                                      guidingState.lastDecDirection, DecLetters());
    if (dec.corrected) {
        guidingState.errY = dec.amount;
        guidingState.slewTimeY = SlewTime(dec.durationMs);
    }
    Apply(dec, guidingState.lastDecDirection, noted.decDirection, noted.decPulseMs);
}

TrainedAxes AxesOfTraining() { return {trained.raAxisX, trained.raAxisY, trained.decAxisX, trained.decAxisY}; }

// The error split along the trained axes: the part along the westward axis
// goes out west (or east when it points the other way), the part along the
// northward axis north (or south).
void CorrectTrainedGuider(const SplitError& split) {
    const AxisPulse west = CorrectTrainedAxis(
        split.west, Calibration(trained.latestRaRate, trained.latestRaBacklash, settings.guiderHysteresisRa, 0),
        guidingState.lastRaDirection, {DirectionLetter(Compass::West), DirectionLetter(Compass::East)});
    Apply(west, guidingState.lastRaDirection, noted.raDirection, noted.raPulseMs);
    const AxisPulse north = CorrectTrainedAxis(
        split.north, Calibration(trained.latestDecRate, trained.latestDecBacklash, settings.guiderHysteresisDec, 0),
        guidingState.lastDecDirection, DecLetters());
    Apply(north, guidingState.lastDecDirection, noted.decDirection, noted.decPulseMs);
}

}  // namespace

GuidingResult CorrectMainCamera(const std::uint16_t* frame) {
    if (LocateStar(guidingState.refX, guidingState.refY, frame, pointer.starBoxRadius) != 0) {
        MainStarLost();
        NoteLostFrame();
        return GuidingResult::StarLost;
    }
    guidingState.errX = GuidingError(guidingState.refX, guidingState.refXTenths, stars.starX, stars.starXTenths);
    guidingState.errY = GuidingError(guidingState.refY, guidingState.refYTenths, stars.starY, stars.starYTenths);
    StartNote(stars.starX, stars.starXTenths, stars.starY, stars.starYTenths,
              PeakNear(frame, SMALL_FRAME_SIDE, SMALL_FRAME_SIDE, stars.starX, stars.starY));
    if (Jumped(MAIN_CAMERA_JUMP) && !guidingState.largeCorrectionAllowed) {
        NoteGuidedFrame(noted);
        return GuidingResult::Ok;
    }

    const std::int32_t raDeadBand = settings.ignoreDrift ? MAIN_DRIFT_DEAD_BAND : MAIN_RA_DEAD_BAND;
    const std::int32_t decDeadBand = settings.ignoreDrift ? MAIN_DRIFT_DEAD_BAND : MAIN_DEC_DEAD_BAND;
    // The rates and backlash training measured, while the settings hold
    // what it wrote.
    const MainCameraAxes axes = MainCameraAxesInUse();
    const AxisPulse ra = CorrectAxis(
        guidingState.errX, {axes.raPixelsPerSec, axes.raBacklash, settings.hysteresisRa, raDeadBand},
        guidingState.lastRaDirection, RaLetters());
    if (ra.corrected) guidingState.errX = ra.amount;
    Apply(ra, guidingState.lastRaDirection, noted.raDirection, noted.raPulseMs);
    const AxisPulse dec = CorrectAxis(
        guidingState.errY, {axes.decPixelsPerSec, axes.decBacklash, settings.hysteresisDec, decDeadBand},
        guidingState.lastDecDirection, DecLetters());
    if (dec.corrected) guidingState.errY = dec.amount;
    Apply(dec, guidingState.lastDecDirection, noted.decDirection, noted.decPulseMs);
    NoteGuidedFrame(noted);
    return GuidingResult::Ok;
}

GuidingResult CorrectGuideCamera(const std::uint16_t* frame) {
    if (LocateGuideStar(guidingState.refX, guidingState.refY, frame, pointer.starBoxRadius) != 0) {
        guidingState.starLost = 1;
        NoteLostFrame();
        return GuidingResult::StarLost;
    }
    guidingState.errX =
        GuidingError(guidingState.refX, guidingState.refXTenths, stars.guideStarX, stars.guideStarXTenths);
    guidingState.errY =
        GuidingError(guidingState.refY, guidingState.refYTenths, stars.guideStarY, stars.guideStarYTenths);
    StartNote(stars.guideStarX, stars.guideStarXTenths, stars.guideStarY, stars.guideStarYTenths,
              PeakNear(frame, GUIDER_STRIDE, IMAGE_ROWS, stars.guideStarX, stars.guideStarY));
    if (GuidesWithTrainedValues()) {
        // The error along the trained RA (west) and Dec (north) axes.
        const SplitError split = SplitAlongAxes(guidingState.errX, guidingState.errY, AxesOfTraining());
        noted.error = {split.west / 1000.0, split.north / 1000.0};
        CorrectTrainedGuider(split);
    } else {
        CorrectUntrainedGuider();
    }
    NoteGuidedFrame(noted);
    return GuidingResult::Ok;
}

}  // namespace orvex

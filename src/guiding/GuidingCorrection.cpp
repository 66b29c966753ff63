/*
 * Turns one located guide star into RA and Dec pulses, and keeps what was decided in guidingLock.
 * CorrectGuiding measures the error from the reference and refuses a lost star or a jump.
 * Otherwise it corrects each axis, either along the trained axes or along the frame's x and y, and
 * carries the gears' last directions so a reversal can take up backlash. The rule builders fill
 * CorrectionRules from the settings, the trained values and the guiding preferences.
 * CorrectGuiding itself writes nothing shared: the new directions reach the next frame's
 * LastDirectionsInUse only after RememberCorrection stores them.
 */
#include "guiding/GuidingCorrection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "guiding/MainCameraCalibration.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/TrainedValues.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Either axis past the limit is a jump. With limit 5000, errors 4000 and -5200 count, and 4000 and
// 5000 do not.
bool Jumped(std::int16_t errX, std::int16_t errY, std::int32_t limit) {
    return std::abs(std::int32_t{errX}) > limit || std::abs(std::int32_t{errY}) > limit;
}

// Rate and backlash become doubles. Hysteresis and dead band stay whole thousandths, in
// AxisCalibration's field order.
AxisCalibration Calibration(std::int32_t pixelsPerSec, std::int32_t backlashPx, std::int32_t hysteresis,
                            std::int32_t deadBand) {
    return {static_cast<double>(pixelsPerSec), static_cast<double>(backlashPx), hysteresis, deadBand};
}

// Holds a 32-bit sum to the 16-bit range. An error of 32000 plus 1000 of feed-forward becomes
// 32767 rather than wrapping.
std::int16_t ClampedError(std::int32_t thousandths) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(thousandths, INT16_MIN, INT16_MAX));
}

// The dead band the user chose for an axis (the guiding assistant
// recommends one), held to DEAD_BAND_MAX_PX; guiding's own when none.
std::int32_t ChosenDeadBand(double chosenPx, std::int32_t own) {
    // The negated test also sends NaN, 0 and negatives to guiding's own band.
    if (!(chosenPx > 0)) return own;
    // 0.25 px becomes 250 thousandths, and 7 px is held to 5.0 and becomes 5000.
    return static_cast<std::int32_t>(std::lround(std::min(chosenPx, DEAD_BAND_MAX_PX) * 1000));
}

// East is RA's positive letter untrained; trained guide-camera rules swap it to west.
AxisLetters RaLetters() { return {DirectionLetter(Compass::East), DirectionLetter(Compass::West)}; }
AxisLetters DecLetters() { return {DirectionLetter(Compass::North), DirectionLetter(Compass::South)}; }

}  // namespace

GuidingCorrection CorrectGuiding(const StarFix& star, const LocatedStar& reference, const CorrectionRules& rules,
                                 const LastDirections& last) {
    GuidingCorrection c;
    c.last = last;
    // A lost star leaves both errors at 0 and the directions as they came in.
    if (!star.Found()) {
        c.lost = true;
        c.ra.reason = c.dec.reason = AxisReason::StarLost;
        return c;
    }
    c.errX = GuidingError(reference.x, reference.xTenths, star.at.x, star.at.xTenths);
    c.errY = GuidingError(reference.y, reference.yTenths, star.at.y, star.at.yTenths);
    c.loggedErrorX = c.errX;
    c.loggedErrorY = c.errY;

    SplitError split;
    if (rules.trained) {
        split = SplitAlongAxes(c.errX, c.errY, rules.axes);
        c.loggedErrorX = split.west;
        c.loggedErrorY = split.north;
    }
    // The jump test uses the frame's x and y errors, not the trained parts. A refused frame keeps
    // its measured errors but sends no pulse and changes no direction.
    if (rules.jumpLimit > 0 && Jumped(c.errX, c.errY, rules.jumpLimit)) {
        c.ra.reason = c.dec.reason = AxisReason::JumpRefused;
        return c;
    }
    if (rules.trained) {
        // The part along the westward axis goes out west (or east when it
        // points the other way), the part along the northward axis north
        // (or south).
        c.ra = CorrectTrainedAxis(split.west + rules.raFeedForward, rules.ra, last.ra, rules.raLetters);
        c.dec = CorrectTrainedAxis(split.north, rules.dec, last.dec, rules.decLetters);
    } else {
        // errX plus feed-forward is computed in 32 bits, then held to 16 bits for CorrectAxis.
        c.ra = CorrectAxis(ClampedError(c.errX + rules.raFeedForward), rules.ra, last.ra, rules.raLetters);
        c.dec = CorrectAxis(c.errY, rules.dec, last.dec, rules.decLetters);
        // The window shows what was corrected, the play included.
        if (c.ra.corrected) c.errX = c.ra.amount;
        if (c.dec.corrected) c.errY = c.dec.amount;
        // Only the untrained branch can note slew times, and only for an axis that was corrected.
        if (rules.notesSlewTimes) {
            c.slewTimeXNoted = c.ra.corrected;
            c.slewTimeYNoted = c.dec.corrected;
            if (c.ra.corrected) c.slewTimeX = SlewTimeOfPulse(c.ra.durationMs);
            if (c.dec.corrected) c.slewTimeY = SlewTimeOfPulse(c.dec.durationMs);
        }
    }
    // A correction that went out (even one too short to pulse) leaves the
    // gears taken up its way.
    if (c.ra.corrected) c.last.ra = c.ra.direction;
    if (c.dec.corrected) c.last.dec = c.dec.direction;
    return c;
}

// The direction compared is the pulse's own letter, so a trained run, whose positive letter is
// west, gets its sign from the same rule.
double RaCorrectionPx(const GuidingCorrection& correction, const CorrectionRules& rules) {
    if (!correction.ra.Pulses()) return 0;
    // A zero or non-finite rate falls back to 1 px/s, and a negative rate counts by its size.
    const double rate =
        rules.ra.pixelsPerSec != 0 && std::isfinite(rules.ra.pixelsPerSec) ? std::abs(rules.ra.pixelsPerSec) : 1.0;
    // At 2.5 px/s a 400 ms pulse is 1.0 px, positive when it went out the positive letter's way.
    const double px = rate * correction.ra.durationMs / 1000.0;
    return correction.ra.direction == rules.raLetters.positive ? px : -px;
}

std::int16_t SlewTimeOfPulse(std::int32_t ms) {
    // A 40000 ms pulse shows as 32767.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(ms, INT16_MIN, INT16_MAX));
}

LastDirections LastDirectionsInUse() { return {guidingLock.lastRaDirection, guidingLock.lastDecDirection}; }

void RememberCorrection(const GuidingCorrection& c) {
    // For a lost star the window keeps the previous frame's errors, directions and slew times.
    if (c.lost) return;
    guidingLock.errX = c.errX;
    guidingLock.errY = c.errY;
    guidingLock.lastRaDirection = c.last.ra;
    guidingLock.lastDecDirection = c.last.dec;
    // Slew times change only when the rules noted them, so trained or main-camera runs keep what
    // was there.
    if (c.slewTimeXNoted) guidingLock.slewTimeX = c.slewTimeX;
    if (c.slewTimeYNoted) guidingLock.slewTimeY = c.slewTimeY;
}

CorrectionRules MainCameraCorrectionRules(bool largeCorrectionAllowed) {
    CorrectionRules rules;
    // A large correction lifts the 5000 limit entirely, since 0 means no limit.
    rules.jumpLimit = largeCorrectionAllowed ? 0 : MAIN_CAMERA_JUMP;
    // With ignoreDrift both main-camera axes take the same 1000 band. The guiding preferences'
    // dead bands are never consulted here.
    const std::int32_t raDeadBand = settings.ignoreDrift ? MAIN_DRIFT_DEAD_BAND : MAIN_RA_DEAD_BAND;
    const std::int32_t decDeadBand = settings.ignoreDrift ? MAIN_DRIFT_DEAD_BAND : MAIN_DEC_DEAD_BAND;
    // The rates and backlash training measured, while the settings hold
    // what it wrote.
    const MainCameraAxes axes = MainCameraAxesInUse();
    rules.ra = {axes.raPixelsPerSec, axes.raBacklash, settings.hysteresisRa, raDeadBand};
    rules.dec = {axes.decPixelsPerSec, axes.decBacklash, settings.hysteresisDec, decDeadBand};
    rules.raLetters = RaLetters();
    rules.decLetters = DecLetters();
    return rules;
}

CorrectionRules GuideCameraCorrectionRules(bool largeCorrectionAllowed) {
    CorrectionRules rules;
    // The trained branch leaves jumpLimit at 0 and notesSlewTimes false.
    if (GuidesWithTrainedValues()) {
        // No dead band and no jump limit: the trained axes, rates and
        // backlash; RA's positive direction is west.
        rules.trained = true;
        rules.axes = {trained.raAxisX, trained.raAxisY, trained.decAxisX, trained.decAxisY};
        rules.ra = Calibration(trained.latestRaRate, trained.latestRaBacklash, settings.guiderHysteresisRa, 0);
        rules.dec = Calibration(trained.latestDecRate, trained.latestDecBacklash, settings.guiderHysteresisDec, 0);
        rules.raLetters = {DirectionLetter(Compass::West), DirectionLetter(Compass::East)};
        rules.decLetters = DecLetters();
        return rules;
    }
    // A dither moves the star on purpose, farther than a jump.
    rules.jumpLimit = largeCorrectionAllowed ? 0 : GUIDE_CAMERA_JUMP;
    // One base band serves both axes, unless the preferences set one for an axis.
    const std::int32_t deadBand = settings.ignoreDrift ? GUIDER_DRIFT_DEAD_BAND : GUIDER_DEAD_BAND;
    rules.ra = Calibration(settings.guiderRaPixelsPerSec, settings.guiderRaBacklash, settings.guiderHysteresisRa,
                           ChosenDeadBand(guidingPreferences.guiderRaDeadBandPx, deadBand));
    rules.dec = Calibration(settings.guiderDecPixelsPerSec, settings.guiderDecBacklash, settings.guiderHysteresisDec,
                            ChosenDeadBand(guidingPreferences.guiderDecDeadBandPx, deadBand));
    rules.raLetters = RaLetters();
    rules.decLetters = DecLetters();
    // Only untrained guide-camera rules turn on slew-time noting.
    rules.notesSlewTimes = true;
    return rules;
}

}  // namespace orvex

#pragma once
// One guiding correction as a pure function: the located star (or a lost
// one), the reference and the rules of the guiding in hand in; both axes'
// pulses out, each with its reason. Main-camera guiding (and self-guiding)
// and guide-camera guiding, trained or not, differ only in the rules they
// pass (CorrectionRules, built from the settings and the trained values by
// the functions at the end), never in the rule itself.

#include <cstdint>

#include "guiding/GuideCorrection.h"
#include "guiding/StarFix.h"

namespace orvex {

// Beyond these the star is taken to have jumped (a cosmic ray, a passing
// cloud), and the frame is not corrected; thousandths of a pixel.
constexpr std::int32_t MAIN_CAMERA_JUMP = 5000;
constexpr std::int32_t GUIDE_CAMERA_JUMP = 8000;
// Dead bands, thousandths of a pixel; with ignoreDrift only real drift of a
// pixel (main camera) or 0.3 pixel (guide camera) or more is corrected.
constexpr std::int32_t MAIN_RA_DEAD_BAND = 50;
constexpr std::int32_t MAIN_DEC_DEAD_BAND = 30;
constexpr std::int32_t MAIN_DRIFT_DEAD_BAND = 1000;
constexpr std::int32_t GUIDER_DEAD_BAND = 30;
constexpr std::int32_t GUIDER_DRIFT_DEAD_BAND = 300;

// How the guiding in hand corrects.
struct CorrectionRules {
    // A star farther than this from the reference on either axis has
    // jumped: no pulse. 0: no limit (trained guiding, or a large correction
    // allowed after a field swap or a dither).
    std::int32_t jumpLimit = 0;
    // With `trained`, the error is split along the trained axes and each
    // part corrected by CorrectTrainedAxis (no dead band); otherwise each
    // frame axis by CorrectAxis.
    bool trained = false;
    TrainedAxes axes;
    AxisCalibration ra, dec;
    AxisLetters raLetters, decLetters;
    // The pulse lengths are noted as the slew times (untrained guide-camera
    // guiding).
    bool notesSlewTimes = false;
    // What the mount's periodic error is expected to add to the RA error
    // before the next frame, thousandths of a pixel along RA (the frame's x
    // untrained, the westward axis trained): corrected now with the error,
    // but not logged as measured. 0 without a prediction.
    std::int32_t raFeedForward = 0;
};

// The gears' last directions, which decide a reversal.
struct LastDirections {
    char ra = 'e';
    char dec = 'n';
};

// What a correction decided. `ra` and `dec` carry the pulse of each axis
// (direction, milliseconds; Pulses() tells whether one goes out) and its
// reason: StarLost for both when the star was lost, JumpRefused for both
// when it jumped; for trained guiding `ra` is the westward and `dec` the
// northward axis.
struct GuidingCorrection {
    bool lost = false;
    // The error measured, thousandths (positive when the star lies at the
    // smaller coordinate); for trained guiding the parts along the axes.
    std::int32_t loggedErrorX = 0, loggedErrorY = 0;
    // What the Guiding Info window shows after the correction: the error,
    // or for an untrained axis that was corrected the amount it was
    // corrected by (backlash included).
    std::int16_t errX = 0, errY = 0;
    AxisPulse ra, dec;
    // The gears' directions after the correction.
    LastDirections last;
    // The slew times to show, when the rules note them and the axis was
    // corrected.
    bool slewTimeXNoted = false, slewTimeYNoted = false;
    std::int16_t slewTimeX = 0, slewTimeY = 0;
};

GuidingCorrection CorrectGuiding(const StarFix& star, const LocatedStar& reference, const CorrectionRules& rules,
                                 const LastDirections& last);

// The RA correction that went out, pixels along RA: positive when it took
// a positive error off (0 when no pulse went out).
double RaCorrectionPx(const GuidingCorrection& correction, const CorrectionRules& rules);

// The gears' directions guidingLock keeps.
LastDirections LastDirectionsInUse();
// Keeps what a correction decided in guidingLock: the error the windows
// show, the gears' directions and any slew times. Nothing for a lost star.
void RememberCorrection(const GuidingCorrection& correction);

// A pulse length as the 16-bit slew time the guiding window shows.
std::int16_t SlewTimeOfPulse(std::int32_t ms);

// The rules of each guiding, from the settings (direction letters, dead
// bands, rates, backlash, hysteresis) and, for the guide camera, the
// trained values. `largeCorrectionAllowed` lifts the jump limit.
// Main camera and self-guiding: the rates and backlash Train Auto-Guiding
// measured (MainCameraAxesInUse).
CorrectionRules MainCameraCorrectionRules(bool largeCorrectionAllowed);
// Guide camera: trained (GuidesWithTrainedValues) or by the guide camera's
// settings, with the dead bands of the guiding preferences where set
// (trained guiding has none).
CorrectionRules GuideCameraCorrectionRules(bool largeCorrectionAllowed);

}  // namespace orvex

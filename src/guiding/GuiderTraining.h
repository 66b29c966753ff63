#pragma once
// Guider training as logic over a run state: which pulse comes next, where
// to look for the star afterwards, and what the positions found add up to.
// The loops that pulse, expose and locate (autoguiding/GuideCameraTraining,
// autoguiding/MainCameraTraining) feed each located position to Iterate;
// a recorded table of positions replays a training the same way.
//
// Positions are whole pixels of the frame trained on (the guide camera's
// frame, or the main camera's 128 x 128 guiding frame); the locators'
// tenths play no part in the whole-number results. All divisions below are
// integer divisions that truncate toward zero. The main camera's training
// also works out its results from the positions to a tenth of a pixel
// (MainTrainingMeasured), which the corrections use.

#include <array>
#include <cstdint>
#include <string>

#include "guiding/TelescopeDrive.h"

namespace orvex {

struct PixelPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PixelPosition&) const = default;
};

// What the two locate calls after a move found: the second result, or
// nothing (either call failed).
struct TrainingFix {
    bool found = false;
    PixelPosition position;
    // The same place with the locator's tenths.
    double x = 0.0, y = 0.0;

    static TrainingFix At(std::int32_t x, std::int32_t y) { return {true, {x, y}, double(x), double(y)}; }
    static TrainingFix AtTenths(std::int32_t x, std::int32_t xTenths, std::int32_t y, std::int32_t yTenths) {
        return {true, {x, y}, x + xTenths / 10.0, y + yTenths / 10.0};
    }
    static TrainingFix Lost() { return {}; }
};

// One move of a training and the frame after it.
struct TrainingMove {
    Compass way = Compass::West;  // sent as DirectionLetter(way)
    std::int32_t pulseMs = 0;     // no pulse when 0 or less
    // The telescope rests this long before the pulse (nothing moves).
    std::int32_t pauseBeforeMs = 0;
    // From the end of the pulse to the start of the frame.
    std::int32_t waitBeforeFrameMs = 0;
    // The first locate is centred here, the second on the first result.
    PixelPosition firstSearch;
    // What the guide camera dialog's caption says during the move.
    const char* caption = "";
};

enum class TrainingStage { Moving, Done, Lost };

// A training time outside 1..8 seconds (a damaged settings file) counts as
// the nearest of those, so no move is empty and no division is by zero.
std::int32_t TrainingSecondsOf(std::int32_t seconds);

// ---- Guide camera -------------------------------------------------------

constexpr int GUIDE_TRAINING_MOVES = 8;
constexpr std::int32_t GUIDE_TRAINING_SETTLE_MS = 200;  // after each pulse
constexpr std::int32_t GUIDE_TRAINING_PAUSE_MS = 500;   // between the RA and Dec moves
constexpr const char* GUIDE_TRAINING_PAUSE_CAPTION = "pausing for 1/2 second";

struct GuideTrainingResult {
    // Motion per second of guide rate: RA west (rx, ry), Dec north (dx, dy);
    // the backlash of each axis (bx, by), (ex, ey). Whole numbers.
    std::int32_t rx = 0, ry = 0, dx = 0, dy = 0, bx = 0, by = 0, ex = 0, ey = 0;
    std::int32_t raRate = 1;   // pixels per second, never 0
    std::int32_t decRate = 1;  // pixels per second, never 0
    std::int32_t raBacklash = 0;
    std::int32_t decBacklash = 0;
    std::int32_t raQuadrant = 1;  // 1 + (rx < 0) + (ry < 0)
    // Direction of the westward motion on the frame, degrees from the x
    // axis toward the y axis, -180..180; 0 when the star did not move.
    float raAngle = 0.0f;
    // Where one second of westward or northward pulse takes the star, in
    // pixels, not cut to whole numbers; (0, 0) when it did not move.
    double raAxisX = 0.0, raAxisY = 0.0;
    double decAxisX = 0.0, decAxisY = 0.0;
};

struct GuideTraining {
    std::int32_t seconds = 1;  // T
    int move = 0;              // the move under way, 0..7
    // P0 the selected star, P1..P8 the star after each move.
    std::array<PixelPosition, GUIDE_TRAINING_MOVES + 1> positions{};
    TrainingStage stage = TrainingStage::Moving;
    TrainingMove next;  // while Moving: the move to make
    GuideTrainingResult result;  // once Done
};

// The run from the selected star, with the first move in `next`.
GuideTraining StartGuideTraining(PixelPosition selectedStar, std::int32_t seconds);

// Takes where the star was found after the move under way and returns the
// stage to go on with: Moving with the following move in run.next, Done
// with run.result, or Lost (a failed locate; the run ends, nothing is
// computed). The moves, T the training time and P the stored positions
// (every second search is centred on the first result):
//   0 West  T x 100,  search P0
//   1 West  T x 1000, search P1 + o        o = 9 x (P1 - P0) + 1 per axis
//   2 West  T x 1000, search P2 + o
//   3 East  T x 1000, search P3 - o
//   4 West  T x 1000, search P4 + o        (takes up the RA play again)
//     a 500 ms pause
//   5 North T x 200,  search P5            (takes up the Dec play)
//   6 North T x 1000, search P6 + n        n = 5 x (P6 - P5) + 1 per axis
//   7 South T x 1000, search P7
TrainingStage Iterate(GuideTraining& run, const TrainingFix& fix);

// The results of positions P0..P8 after a training of `seconds`:
//   r = (P3 - P0) / 2T: westward motion per second (2.1 T seconds of pulse
//       over 2T, a little high);
//   d = (P7 - P6) / T: northward motion per second over the one T-second
//       move made after the short step took up the gears' play;
//   b = |(P3 - P4) - r x T|, e = |(P7 - P8) - d x T|: what the reversals
//       lost; rates and backlash are the truncated lengths of these.
GuideTrainingResult GuideTrainingResults(const std::array<PixelPosition, GUIDE_TRAINING_MOVES + 1>& p,
                                         std::int32_t seconds);

// "slew RA = ...\nTheta = ..." with the twelve components and rates and the
// whole part of the angle.
std::string GuideTrainingReport(const GuideTrainingResult& result);

// A completed training becomes the latest values (trained), in use from
// now on. Anything else changes nothing; returns whether it applied.
bool ApplyGuideTraining(const GuideTraining& run);

// ---- Main camera --------------------------------------------------------

constexpr int MAIN_TRAINING_MOVES = 8;  // four Dec moves, then four RA moves
constexpr int MAIN_TRAINING_FIRST_RA_MOVE = 4;
// Before each axis's four moves its gears are taken up toward the first
// move: pulses of the same length until one moves the star by this much,
// at most MAIN_TAKE_UP_PULSES of them. Otherwise a play longer than one
// move would swallow the first move and the reversal alike, and the
// training would find neither the rate nor the play (3 pixels a second
// against 4 pixels of play trained as 2 and 2).
constexpr double MAIN_TAKE_UP_MOVED_PX = 0.5;
constexpr int MAIN_TAKE_UP_PULSES = 3;
// The first training with the control box since start-up wakes it with a
// short pulse each way.
constexpr std::int32_t WAKE_UP_PULSE_MS = 30;

struct MainTrainingResult {
    // As the report shows them (before the zero guard).
    std::int32_t raPixelsPerSec = 0;
    std::int32_t decPixelsPerSec = 0;
    std::int32_t raBacklash = 0;
    std::int32_t decBacklash = 0;
};

// The same results from the positions to a tenth of a pixel: pixels per
// second and pixels, before any zero guard, by a better rule than the
// whole-number one: the mount's drift during the moves is taken out (it
// made 0.8 pixel of play out of none), a reversal whose play is longer than
// a move is told from a whole move, and the backlash is the play itself,
// not divided by T.
// A second move back shorter than this share of the move out was cut by a
// play longer than a move.
constexpr double MAIN_WHOLE_MOVE_SHARE = 0.8;

struct AxisMeasure {
    double pixelsPerSec = 0.0;
    double backlash = 0.0;
};

struct MainTrainingMeasured {
    double raPixelsPerSec = 0.0;
    double decPixelsPerSec = 0.0;
    double raBacklash = 0.0;
    double decBacklash = 0.0;
};

struct MainTraining {
    std::int32_t seconds = 1;   // T
    std::int32_t decPulseMs = 0;  // T x 1000 - hysteresisDec x 100
    std::int32_t raPulseMs = 0;   // T x 1000 - hysteresisRa x 100
    int move = 0;               // the move under way, 0..7
    // Y0..Y4 from the Dec moves, X0..X4 from the RA moves (X0 where the Dec
    // moves left the star).
    std::array<std::int32_t, 5> y{};
    std::array<std::int32_t, 5> x{};
    // The same positions with their tenths.
    std::array<double, 5> preciseY{};
    std::array<double, 5> preciseX{};
    PixelPosition current;  // the star where it was last found
    double currentX = 0.0, currentY = 0.0;  // the same with its tenths
    // The gears of the axis about to be measured are being taken up (see
    // MAIN_TAKE_UP_MOVED_PX), with this many pulses so far.
    bool takingUp = true;
    int takeUpPulses = 0;
    TrainingStage stage = TrainingStage::Moving;
    TrainingMove next;
    MainTrainingResult result;
    MainTrainingMeasured measured;
};

// The run from where the star was found on the guiding frame before any
// move (Y0), with the first move in `next`.
MainTraining StartMainTraining(const TrainingFix& start, std::int32_t seconds, std::int32_t hysteresisRa,
                               std::int32_t hysteresisDec);

// As for the guide camera. The moves: north until the Dec gears are taken
// up (Y0 where that leaves the star), then north, north, south, south
// (Y1..Y4), each searched at (current x, previous y); east until the RA
// gears are taken up (X0), then east, east, west, west (X1..X4), each
// searched at (previous x, current y). A take-up pulse is searched at the
// star's last place. The second locate is centred on the first result.
TrainingStage Iterate(MainTraining& run, const TrainingFix& fix);

// RA rate (|X1 - X2| + |X3 - X4|) / 2T, RA backlash (|X0 - X4| +
// |X1 - X3|) / 2T: the mean of two measurements (what the settings file
// keeps; MainTrainingMeasures has the better rule); Dec rate
// max(|Y1 - Y2|, |Y3 - Y4|) / T, Dec backlash max(|Y1 - Y3|, |Y0 - Y4|) / T:
// the larger.
MainTrainingResult MainTrainingResults(const std::array<std::int32_t, 5>& x, const std::array<std::int32_t, 5>& y,
                                       std::int32_t seconds);
// The results of positions with their tenths (see MainTrainingMeasured).
MainTrainingMeasured MainTrainingMeasures(const std::array<double, 5>& x, const std::array<double, 5>& y,
                                          std::int32_t seconds);

// "slewx = ..., slewy = ...\nbacklashx = ..., backlashy = ...".
std::string MainTrainingReport(const MainTrainingResult& result);

// A completed training becomes the main camera's guiding settings, a rate
// of 0 taken as 1, and its measured values the trained main camera of the
// guiding preferences (beside the whole numbers just written). Anything
// else changes nothing; returns whether it applied.
bool ApplyMainTraining(const MainTraining& run);

}  // namespace orvex

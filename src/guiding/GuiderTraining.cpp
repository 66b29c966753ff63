/*
 * Runs the two mount training sequences as step machines. A Start call plans the first move, and
 * each Iterate takes the star fix found after the last pulse, stores it and plans the next move.
 * After the last move it works out the results once. The guide camera makes eight moves (west,
 * east, north, south) and keeps nine positions. The main camera first pulses each axis until its
 * gears are taken up, then makes four moves per axis. From these it keeps both whole-pixel results
 * and finer floating measures. Apply copies a finished run into `trained` or `settings`.
 */
#include "guiding/GuiderTraining.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "guiding/MainCameraCalibration.h"
#include "guiding/TrainedValues.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Training lengths are held to 1 to 8 seconds, so every division by the length is by a positive
// number.
constexpr std::int32_t SHORTEST_TRAINING_SECONDS = 1;
constexpr std::int32_t LONGEST_TRAINING_SECONDS = 8;
constexpr double RADIANS_TO_DEGREES = 180.0 / 3.14159265358979323846;

PixelPosition operator+(PixelPosition a, PixelPosition b) { return {a.x + b.x, a.y + b.y}; }
PixelPosition operator-(PixelPosition a, PixelPosition b) { return {a.x - b.x, a.y - b.y}; }

// factor x (later - earlier) + 1 on each axis: where a move `factor` times
// as long as the one from `earlier` to `later` will take the star.
PixelPosition Prediction(PixelPosition earlier, PixelPosition later, std::int32_t factor) {
    // With earlier (100,50), later (103,51) and factor 9, the move is (3,1) and the result is
    // (28,10).
    const PixelPosition moved = later - earlier;
    return {factor * moved.x + 1, factor * moved.y + 1};
}

// The root is truncated, not rounded: (3,4) gives 5, and (1,1) gives 1.
std::int32_t TruncatedLength(std::int32_t a, std::int32_t b) {
    const double squares = static_cast<double>(a) * a + static_cast<double>(b) * b;
    return static_cast<std::int32_t>(std::sqrt(squares));
}

// ---- Guide camera moves ----

struct GuideMovePlan {
    Compass way;
    // With T = 4, a plan of 100 gives a 400 ms pulse.
    std::int32_t pulseMsPerSecond;  // times T
    const char* caption;
};

// The westward moves before the east one total 0.1 T + T + T = 2.1 T seconds. The first north move
// lasts 0.2 T.
constexpr std::array<GuideMovePlan, GUIDE_TRAINING_MOVES> GUIDE_MOVES = {{
    {Compass::West, 100, "slewing West"},
    {Compass::West, 1000, "slewing West again"},
    {Compass::West, 1000, "slewing West third time"},
    {Compass::East, 1000, "slewing East"},
    {Compass::West, 1000, "slewing West to stabilise"},
    {Compass::North, 200, "slewing North"},
    {Compass::North, 1000, "slewing North again"},
    {Compass::South, 1000, "slewing South"},
}};

// Index of the first north move. Only that move gets the pause before its pulse.
constexpr int FIRST_DEC_MOVE = 5;

TrainingMove GuideMove(const GuideTraining& run) {
    const int k = run.move;
    const auto& p = run.positions;
    const GuideMovePlan& plan = GUIDE_MOVES[k];
    TrainingMove move;
    move.way = plan.way;
    move.pulseMs = plan.pulseMsPerSecond * run.seconds;
    move.pauseBeforeMs = k == FIRST_DEC_MOVE ? GUIDE_TRAINING_PAUSE_MS : 0;
    move.waitBeforeFrameMs = GUIDE_TRAINING_SETTLE_MS;
    move.caption = plan.caption;
    // p[k] is where the star was before move k. Moves 0, 5 and 7 search there unchanged.
    move.firstSearch = p[k];
    // After the short first move a full one goes ten times as far.
    const PixelPosition o = k >= 1 ? Prediction(p[0], p[1], 9) : PixelPosition{};
    switch (k) {
        case 1:
        case 2:
        case 4: move.firstSearch = p[k] + o; break;
        case 3: move.firstSearch = p[3] - o; break;
        // The first north move lasted 0.2 T, so a factor of 5 scales its shift the way 9 scales
        // the 0.1 T west shift.
        case 6: move.firstSearch = p[6] + Prediction(p[5], p[6], 5); break;
        default: break;
    }
    return move;
}

// ---- Main camera moves ----

constexpr std::array<Compass, MAIN_TRAINING_MOVES> MAIN_MOVES = {
    Compass::North, Compass::North, Compass::South, Compass::South,
    Compass::East,  Compass::East,  Compass::West,  Compass::West,
};

TrainingMove MainMove(const MainTraining& run) {
    const int k = run.move;
    TrainingMove move;
    move.way = MAIN_MOVES[k];
    // During take-up the same move is repeated, searching where the star was last found.
    if (run.takingUp) {
        move.pulseMs = k < MAIN_TRAINING_FIRST_RA_MOVE ? run.decPulseMs : run.raPulseMs;
        move.firstSearch = run.current;
        return move;
    }
    if (k < MAIN_TRAINING_FIRST_RA_MOVE) {
        move.pulseMs = run.decPulseMs;
        // A Dec move searches at the current column and the row recorded before it. An RA move
        // searches at the recorded column and the current row.
        move.firstSearch = {run.current.x, run.y[k]};
    } else {
        move.pulseMs = run.raPulseMs;
        move.firstSearch = {run.x[k - MAIN_TRAINING_FIRST_RA_MOVE], run.current.y};
    }
    return move;
}

}  // namespace

std::int32_t TrainingSecondsOf(std::int32_t seconds) {
    // For example, 0 becomes 1 and 12 becomes 8.
    return std::clamp(seconds, SHORTEST_TRAINING_SECONDS, LONGEST_TRAINING_SECONDS);
}

// ---- Guide camera ----

GuideTraining StartGuideTraining(PixelPosition selectedStar, std::int32_t seconds) {
    GuideTraining run;
    run.seconds = TrainingSecondsOf(seconds);
    // The selected star is position 0, and move 0 is planned from it.
    run.positions[0] = selectedStar;
    run.next = GuideMove(run);
    return run;
}

TrainingStage Iterate(GuideTraining& run, const TrainingFix& fix) {
    // A run that is Done or Lost returns its stage unchanged, so extra calls do nothing.
    if (run.stage != TrainingStage::Moving) return run.stage;
    if (!fix.found) return run.stage = TrainingStage::Lost;
    // The fix found after move k is stored as position k + 1.
    run.positions[run.move + 1] = fix.position;
    if (++run.move < GUIDE_TRAINING_MOVES) {
        run.next = GuideMove(run);
        return run.stage;
    }
    // The results are worked out only once, when the last move's fix arrives.
    run.result = GuideTrainingResults(run.positions, run.seconds);
    return run.stage = TrainingStage::Done;
}

GuideTrainingResult GuideTrainingResults(const std::array<PixelPosition, GUIDE_TRAINING_MOVES + 1>& p,
                                         std::int32_t seconds) {
    const std::int32_t t = TrainingSecondsOf(seconds);
    GuideTrainingResult r;
    const PixelPosition west = p[3] - p[0];   // 2.1 T seconds of westward pulse
    const PixelPosition north = p[7] - p[6];  // T seconds of northward pulse
    // These use integer division by 2 T, not by 2.1 T. With west.x = 84 and T = 4, rx is 84 / 8 =
    // 10, while raAxisX below is 84 / 8.4 = 10.0.
    r.rx = west.x / (2 * t);
    r.ry = west.y / (2 * t);
    // The quadrant is 1 plus the number of negative components, so (-,+) and (+,-) both give 2,
    // and (-,-) gives 3.
    r.raQuadrant = 1 + (r.rx < 0 ? 1 : 0) + (r.ry < 0 ? 1 : 0);
    // Both rates are at least 1.
    r.raRate = std::max(TruncatedLength(r.rx, r.ry), 1);
    r.dx = north.x / t;
    r.dy = north.y / t;
    r.decRate = std::max(TruncatedLength(r.dx, r.dy), 1);

    const PixelPosition east = p[3] - p[4];
    // The backlash is how far the east move falls short of rx × T. With rx = 10, T = 4 and east.x
    // = 30, bx is |30 - 40| = 10.
    r.bx = std::abs(east.x - r.rx * t);
    r.by = std::abs(east.y - r.ry * t);
    r.raBacklash = TruncatedLength(r.bx, r.by);
    const PixelPosition south = p[7] - p[8];
    r.ex = std::abs(south.x - r.dx * t);
    r.ey = std::abs(south.y - r.dy * t);
    r.decBacklash = TruncatedLength(r.ex, r.ey);

    // With no westward motion at all, raAngle keeps its default.
    if (west.x != 0 || west.y != 0) r.raAngle = static_cast<float>(std::atan2(west.y, west.x) * RADIANS_TO_DEGREES);
    // The floating axes use the true 2.1 T and are not truncated, so guiding can split errors
    // along them.
    const double westSeconds = 2.1 * t;
    r.raAxisX = west.x / westSeconds;
    r.raAxisY = west.y / westSeconds;
    r.decAxisX = static_cast<double>(north.x) / t;
    r.decAxisY = static_cast<double>(north.y) / t;
    return r;
}

std::string GuideTrainingReport(const GuideTrainingResult& r) {
    char text[320];
    // Every field is cast to int for the %5d fields.
    std::snprintf(text, sizeof text,
                  "slew RA = %5d,%5d, %5d\nslew Dec = %5d, %5d, %5d\nbacklash RA = %5d, %5d, %5d\n"
                  "backlash Dec = %5d, %5d, %5d\nTheta = %5d",
                  static_cast<int>(r.rx), static_cast<int>(r.ry), static_cast<int>(r.raRate),
                  static_cast<int>(r.dx), static_cast<int>(r.dy), static_cast<int>(r.decRate),
                  static_cast<int>(r.bx), static_cast<int>(r.by), static_cast<int>(r.raBacklash),
                  static_cast<int>(r.ex), static_cast<int>(r.ey), static_cast<int>(r.decBacklash),
                  static_cast<int>(r.raAngle));
    return text;
}

bool ApplyGuideTraining(const GuideTraining& run) {
    // Only a finished run is applied. It also marks the trained values valid and in use.
    if (run.stage != TrainingStage::Done) return false;
    const GuideTrainingResult& r = run.result;
    trained.latestRaRate = r.raRate;
    trained.latestDecRate = r.decRate;
    trained.latestRaBacklash = r.raBacklash;
    trained.latestDecBacklash = r.decBacklash;
    trained.latestRaAngle = r.raAngle;
    trained.raQuadrant = r.raQuadrant;
    trained.rx = r.rx;
    trained.ry = r.ry;
    trained.dx = r.dx;
    trained.dy = r.dy;
    trained.bx = r.bx;
    trained.by = r.by;
    trained.ex = r.ex;
    trained.ey = r.ey;
    trained.raAxisX = r.raAxisX;
    trained.raAxisY = r.raAxisY;
    trained.decAxisX = r.decAxisX;
    trained.decAxisY = r.decAxisY;
    trained.trainedValuesValid = 1;
    trained.useTrainedValues = 1;
    return true;
}

// ---- Main camera ----

MainTraining StartMainTraining(const TrainingFix& start, std::int32_t seconds, std::int32_t hysteresisRa,
                               std::int32_t hysteresisDec) {
    MainTraining run;
    run.seconds = TrainingSecondsOf(seconds);
    // Hysteresis from a damaged file is held so that the products fit.
    run.decPulseMs = run.seconds * 1000 - std::clamp(hysteresisDec, -1000000, 1000000) * 100;
    run.raPulseMs = run.seconds * 1000 - std::clamp(hysteresisRa, -1000000, 1000000) * 100;
    run.current = start.position;
    run.currentX = start.x;
    run.currentY = start.y;
    // The Dec measurement starts at the start position until take-up replaces it.
    run.y[0] = start.position.y;
    run.preciseY[0] = start.y;
    run.next = MainMove(run);
    return run;
}

namespace {

// A take-up pulse has been made and the star found at `fix`: once a pulse
// moves it, the gears are taken up and that place is where the axis's
// measurement starts (Y0 or X0).
void TakeUp(MainTraining& run, const TrainingFix& fix) {
    const bool dec = run.move < MAIN_TRAINING_FIRST_RA_MOVE;
    const double moved = dec ? std::abs(fix.y - run.currentY) : std::abs(fix.x - run.currentX);
    // Take-up ends once the star moves at least MAIN_TAKE_UP_MOVED_PX along the axis, or after
    // MAIN_TAKE_UP_PULSES pulses. The count rises only on pulses that moved it less.
    if (moved < MAIN_TAKE_UP_MOVED_PX && ++run.takeUpPulses < MAIN_TAKE_UP_PULSES) return;
    run.takingUp = false;
    run.takeUpPulses = 0;
    if (dec) {
        // The place where the gears caught becomes the axis's first position.
        run.y[0] = fix.position.y;
        run.preciseY[0] = fix.y;
    } else {
        run.x[0] = fix.position.x;
        run.preciseX[0] = fix.x;
    }
}

}  // namespace

TrainingStage Iterate(MainTraining& run, const TrainingFix& fix) {
    if (run.stage != TrainingStage::Moving) return run.stage;
    if (!fix.found) return run.stage = TrainingStage::Lost;
    // A take-up pulse uses up no move. Only the current place changes, and the same move is
    // planned again.
    if (run.takingUp) {
        TakeUp(run, fix);
        run.current = fix.position;
        run.currentX = fix.x;
        run.currentY = fix.y;
        run.next = MainMove(run);
        return run.stage;
    }
    run.current = fix.position;
    run.currentX = fix.x;
    run.currentY = fix.y;
    // A Dec move fills y[move + 1] and an RA move fills x[move - first RA move + 1], so index 0 of
    // each stays the take-up position.
    if (run.move < MAIN_TRAINING_FIRST_RA_MOVE) {
        run.y[run.move + 1] = fix.position.y;
        run.preciseY[run.move + 1] = fix.y;
        // The RA gears are taken up next.
        if (run.move + 1 == MAIN_TRAINING_FIRST_RA_MOVE) run.takingUp = true;
    } else {
        run.x[run.move - MAIN_TRAINING_FIRST_RA_MOVE + 1] = fix.position.x;
        run.preciseX[run.move - MAIN_TRAINING_FIRST_RA_MOVE + 1] = fix.x;
    }
    if (++run.move < MAIN_TRAINING_MOVES) {
        run.next = MainMove(run);
        return run.stage;
    }
    // The whole-pixel results and the precise measures come from the same moves.
    run.result = MainTrainingResults(run.x, run.y, run.seconds);
    run.measured = MainTrainingMeasures(run.preciseX, run.preciseY, run.seconds);
    return run.stage = TrainingStage::Done;
}

MainTrainingResult MainTrainingResults(const std::array<std::int32_t, 5>& x, const std::array<std::int32_t, 5>& y,
                                       std::int32_t seconds) {
    const std::int32_t t = TrainingSecondsOf(seconds);
    MainTrainingResult r;
    // With T = 2 and x = {100, 110, 130, 125, 106}, the rate is (20 + 19) / 4 = 9 and the backlash
    // is (6 + 15) / 4 = 5, in integer division.
    r.raPixelsPerSec = (std::abs(x[1] - x[2]) + std::abs(x[3] - x[4])) / (2 * t);
    r.raBacklash = (std::abs(x[0] - x[4]) + std::abs(x[1] - x[3])) / (2 * t);
    // Dec takes the larger of its two differences over T, where RA takes their mean over 2 T.
    r.decPixelsPerSec = std::max(std::abs(y[1] - y[2]), std::abs(y[3] - y[4])) / t;
    r.decBacklash = std::max(std::abs(y[1] - y[3]), std::abs(y[0] - y[4])) / t;
    return r;
}

namespace {

// The star's places along one axis before and after its four moves (two
// out, two back, each of `seconds`), the gears taken up for the way out.
// With a play shorter than a move, the second move out and the second back
// are whole moves, and the mount's drift shows as their difference; it is
// taken out of both rate and play. A play longer than that shortens the
// second move back: the rate is then the move out and the play what the
// four moves left, drift and all.
AxisMeasure MeasureAxis(const std::array<double, 5>& p, double seconds) {
    // The sign makes the first measured move out positive, so the sums below work for either
    // direction on the frame.
    const double sign = p[2] - p[1] < 0 ? -1.0 : 1.0;
    auto u = [&](int i) { return sign * p[i]; };
    const double out = u(2) - u(1);
    const double back = u(3) - u(4);
    // With p = {0, 10, 30, 22, 4}, out is 20 and back is 18. If 18 passes the share test, drift is
    // 1 and play is ((22 - 10 - 2) + (4 - 0 - 4)) / 2 = 5, with a rate of 19 / seconds.
    if (back >= MAIN_WHOLE_MOVE_SHARE * out) {
        const double drift = (out - back) / 2;  // per move
        const double play = ((u(3) - u(1) - 2 * drift) + (u(4) - u(0) - 4 * drift)) / 2;
        return {(out + back) / 2 / seconds, std::max(0.0, play)};
    }
    // A negative play is reported as 0.
    return {out / seconds, std::max(0.0, u(4) - u(0))};
}

}  // namespace

MainTrainingMeasured MainTrainingMeasures(const std::array<double, 5>& x, const std::array<double, 5>& y,
                                          std::int32_t seconds) {
    // As a double, so the measures are not cut to whole pixels a second.
    const double t = TrainingSecondsOf(seconds);
    const AxisMeasure ra = MeasureAxis(x, t);
    const AxisMeasure dec = MeasureAxis(y, t);
    return {ra.pixelsPerSec, dec.pixelsPerSec, ra.backlash, dec.backlash};
}

std::string MainTrainingReport(const MainTrainingResult& r) {
    char text[160];
    std::snprintf(text, sizeof text, "slewx = %5d, slewy = %5d\nbacklashx = %5d, backlashy = %5d",
                  static_cast<int>(r.raPixelsPerSec), static_cast<int>(r.decPixelsPerSec),
                  static_cast<int>(r.raBacklash), static_cast<int>(r.decBacklash));
    return text;
}

bool ApplyMainTraining(const MainTraining& run) {
    if (run.stage != TrainingStage::Done) return false;
    // A rate of 0 or less is stored as 1, which keeps later pulse divisions away from zero.
    settings.raPixelsPerSec = std::max(run.result.raPixelsPerSec, 1);
    settings.decPixelsPerSec = std::max(run.result.decPixelsPerSec, 1);
    // The settings file holds at most MAIN_BACKLASH_MAX; more would make
    // the next start-up refuse the file.
    settings.raBacklash = std::min(run.result.raBacklash, MAIN_BACKLASH_MAX);
    settings.decBacklash = std::min(run.result.decBacklash, MAIN_BACKLASH_MAX);
    // The finer floating measures are remembered alongside the whole-number settings.
    RememberMainTraining({run.measured.raPixelsPerSec, run.measured.decPixelsPerSec, run.measured.raBacklash,
                          run.measured.decBacklash});
    return true;
}

}  // namespace orvex

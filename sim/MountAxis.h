#pragma once
// One axis of the simulated mount, in sky pixels. A motor turns at rates set
// over time; gears with dead travel (backlash) connect it to the telescope:
// after a reversal the motor must take up the play before the telescope
// moves. On top of what the gears deliver the axis drifts at a constant rate
// and wobbles with the periodic error of the worm.
//
// The axis keeps the history of its motion, so it can say where it pointed
// at any moment of an exposure that has passed (the last few hours).
// The gears start taken up for positive motion: the first negative move
// shows the full dead travel.

#include <cstdint>
#include <deque>

#include "sim/SimConfig.h"

namespace orvex::sim {

class MountAxis {
public:
    explicit MountAxis(const MountAxisConfig& config, std::int64_t startMs = 0);

    // From `nowMs` on the motor turns at `pxPerSec` (0 stops it). Times
    // earlier than the last change count as the time of the last change.
    void SetRate(double pxPerSec, std::int64_t nowMs);
    // From `nowMs` the motor turns by `px` at `pxPerSec` and then stops.
    void MoveBy(double px, double pxPerSec, std::int64_t nowMs);

    // Where the axis points at `tMs`: gear output + drift + periodic error.
    double PositionAt(std::int64_t tMs) const;
    // The motor's own position (no play, drift or periodic error).
    double MotorAt(std::int64_t tMs) const;
    // The motor's commanded rate at `tMs` (0 once a MoveBy has arrived).
    double RateAt(std::int64_t tMs) const;

    const MountAxisConfig& config() const { return config_; }

private:
    struct Segment {
        std::int64_t startMs;
        double rate;        // motor px per second
        double motorStart;
        double outputStart; // gear output at the start; within [motor - backlash, motor]
        double motorLimit;  // the motor stops here (+/- infinity: never)
    };

    const Segment& SegmentAt(std::int64_t tMs) const;
    double MotorIn(const Segment& segment, std::int64_t tMs) const;
    double OutputIn(const Segment& segment, std::int64_t tMs) const;
    void Begin(double rate, double motorLimit, std::int64_t nowMs);

    MountAxisConfig config_;
    std::int64_t epochMs_;
    std::deque<Segment> segments_;
};

}  // namespace orvex::sim

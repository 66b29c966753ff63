#pragma once
// The telescope's focuser, driven by the LX200 focus commands. Its position
// is counted in steps from best focus; out of focus, star images widen.

#include <cstdint>

#include "sim/SimConfig.h"

namespace orvex::sim {

class Focuser {
public:
    explicit Focuser(const OpticsConfig& config) : config_(config) {}

    // Starts moving in (+1) or out (-1) at the chosen speed; Stop halts.
    void Start(int direction, std::int64_t nowMs);
    void Stop(std::int64_t nowMs);
    void SetFast(bool fast, std::int64_t nowMs);

    // Steps from best focus at `tMs` (times before the last change count as
    // the time of the last change).
    double PositionAt(std::int64_t tMs) const;
    void SetPosition(double steps, std::int64_t nowMs);

private:
    double Speed() const { return fast_ ? config_.fastFocusStepsPerSec : config_.slowFocusStepsPerSec; }
    void Rebase(std::int64_t nowMs);

    OpticsConfig config_;
    std::int64_t sinceMs_ = 0;
    double positionSince_ = 0.0;
    int direction_ = 0;
    bool fast_ = true;
};

}  // namespace orvex::sim

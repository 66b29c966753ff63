/*
 * Tracks the focuser position as a straight line in time from the last change. Every command first
 * rebases to now, so the old direction and speed apply up to that moment.
 */
#include "sim/Focuser.h"

#include <algorithm>

namespace orvex::sim {

double Focuser::PositionAt(std::int64_t tMs) const {
    double seconds = std::max<std::int64_t>(0, tMs - sinceMs_) / 1000.0;
    return positionSince_ + direction_ * Speed() * seconds;
}

void Focuser::Rebase(std::int64_t nowMs) {
    // An earlier time is clamped, so a rebase never moves the origin backwards.
    nowMs = std::max(nowMs, sinceMs_);
    positionSince_ = PositionAt(nowMs);
    sinceMs_ = nowMs;
}

void Focuser::Start(int direction, std::int64_t nowMs) {
    Rebase(nowMs);
    direction_ = direction > 0 ? 1 : -1;
}

void Focuser::Stop(std::int64_t nowMs) {
    Rebase(nowMs);
    direction_ = 0;
}

void Focuser::SetFast(bool fast, std::int64_t nowMs) {
    Rebase(nowMs);
    fast_ = fast;
}

void Focuser::SetPosition(double steps, std::int64_t nowMs) {
    Rebase(nowMs);
    positionSince_ = steps;
}

}  // namespace orvex::sim

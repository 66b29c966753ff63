/*
 * Merges the held guide lines and the LX200 direction moves into one rate per axis, and hands
 * those rates to the two MountAxis objects. A slew instead gives each axis a bounded MoveBy. Each
 * change of guide lines or moves goes through Apply, which sets both axes afresh and so ends a
 * slew wherever it has reached.
 */
#include "sim/Mount.h"

namespace orvex::sim {

Mount::Mount(const MountConfig& config, std::int64_t startMs)
    : config_(config), ra_(config.ra, startMs), dec_(config.dec, startMs) {}

void Mount::Apply(std::int64_t nowMs) {
    // A held line adds the guide rate; opposite lines cancel, so holding West and East together
    // leaves the RA rate at 0.
    auto held = [&](std::uint8_t line) { return (guideLines_ & line) ? config_.guideRatePxPerSec : 0.0; };
    auto move = [&](Direction d) { return moveRate_[static_cast<int>(d)]; };
    // West and south count as positive, matching the signs of the axis positions.
    double raRate = held(GUIDE_LINE_WEST) - held(GUIDE_LINE_EAST) + move(Direction::West) -
                    move(Direction::East);
    double decRate = held(GUIDE_LINE_SOUTH) - held(GUIDE_LINE_NORTH) + move(Direction::South) -
                     move(Direction::North);
    ra_.SetRate(raRate, nowMs);
    dec_.SetRate(decRate, nowMs);
    // Setting rates replaces any MoveBy in progress, so a slew stops where it is.
    slewing_ = false;
}

void Mount::SetGuideLines(std::uint8_t bits, std::int64_t nowMs) {
    // Only the four guide-line bits are kept.
    guideLines_ = bits & 0x0F;
    Apply(nowMs);
}

void Mount::StartMove(Direction direction, double pxPerSec, std::int64_t nowMs) {
    moveRate_[static_cast<int>(direction)] = pxPerSec;
    Apply(nowMs);
}

void Mount::StopMove(Direction direction, std::int64_t nowMs) {
    moveRate_[static_cast<int>(direction)] = 0.0;
    Apply(nowMs);
}

void Mount::StopAll(std::int64_t nowMs) {
    moveRate_.fill(0.0);
    Apply(nowMs);
}

void Mount::SlewBy(double dx, double dy, std::int64_t nowMs) {
    // Clearing the moves stops the next Apply from restarting them. Held guide lines do not act on
    // the axes until Apply runs again.
    moveRate_.fill(0.0);
    ra_.MoveBy(dx, config_.slewRatePxPerSec, nowMs);
    dec_.MoveBy(dy, config_.slewRatePxPerSec, nowMs);
    slewing_ = true;
}

bool Mount::SlewingAt(std::int64_t tMs) const {
    // True only between a SlewBy and the next Apply, and only while at least one axis has not yet
    // reached its stopping point.
    return slewing_ && (ra_.RateAt(tMs) != 0.0 || dec_.RateAt(tMs) != 0.0);
}

SkyPoint Mount::PositionAt(std::int64_t tMs) const { return {ra_.PositionAt(tMs), dec_.PositionAt(tMs)}; }

}  // namespace orvex::sim

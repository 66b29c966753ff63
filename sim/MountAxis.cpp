/*
 * Models one axis as a time-ordered deque of Segments, each carrying over the motor and
 * gear-output positions at which the previous one ended. Begin ends the current motion at nowMs
 * and starts a new Segment; SetRate and MoveBy choose that Segment's rate and stopping point. Each
 * query finds the Segment covering a time and evaluates the motor, the backlash-limited output,
 * the drift and the periodic error there.
 */
#include "sim/MountAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvex::sim {

namespace {
// Used as the stopping point for motion that never stops on its own.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// History older than this is forgotten (no exposure is that long).
constexpr std::int64_t kHistoryMs = 4LL * 3600 * 1000;
}  // namespace

MountAxis::MountAxis(const MountAxisConfig& config, std::int64_t startMs)
    : config_(config), epochMs_(startMs) {
    segments_.push_back({startMs, 0.0, config_.backlashPx, 0.0, kUnbounded});
}

const MountAxis::Segment& MountAxis::SegmentAt(std::int64_t tMs) const {
    // The last segment that starts at or before tMs (the first one for
    // earlier times).
    auto after = std::upper_bound(segments_.begin(), segments_.end(), tMs,
                                  [](std::int64_t t, const Segment& s) { return t < s.startMs; });
    // Segment start times are unique and increasing, so upper_bound finds the covering segment;
    // times before the first segment use the first one.
    return after == segments_.begin() ? segments_.front() : *(after - 1);
}

double MountAxis::MotorIn(const Segment& segment, std::int64_t tMs) const {
    // Elapsed time is clamped at 0, so a time before the segment's start gives its starting
    // values.
    double seconds = std::max<std::int64_t>(0, tMs - segment.startMs) / 1000.0;
    double motor = segment.motorStart + segment.rate * seconds;
    // The motor halts at its limit: starting at 0 at 2 px/s with a limit of 5, at 4 s it reports
    // 5, not 8.
    return segment.rate >= 0 ? std::min(motor, segment.motorLimit)
                             : std::max(motor, segment.motorLimit);
}

double MountAxis::OutputIn(const Segment& segment, std::int64_t tMs) const {
    double motor = MotorIn(segment, tMs);
    // The gear output follows the motor only once the play is taken up:
    // it stays within [motor - backlash, motor].
    if (segment.rate > 0) return std::max(segment.outputStart, motor - config_.backlashPx);
    // Moving back, the output follows only once the motor drops below outputStart.
    if (segment.rate < 0) return std::min(segment.outputStart, motor);
    return segment.outputStart;
}

void MountAxis::Begin(double rate, double motorLimit, std::int64_t nowMs) {
    // Clamping the time keeps the segments in time order.
    nowMs = std::max(nowMs, segments_.back().startMs);
    const Segment& last = segments_.back();
    // The new segment starts from the positions the old one had reached, so position stays
    // continuous across changes.
    Segment next{nowMs, rate, MotorIn(last, nowMs), OutputIn(last, nowMs), motorLimit};
    // A change within the same millisecond replaces the last segment, which keeps the start times
    // unique.
    if (last.startMs == nowMs) segments_.back() = next;
    else segments_.push_back(next);
    while (segments_.size() > 1 && segments_[1].startMs < nowMs - kHistoryMs) segments_.pop_front();
}

void MountAxis::SetRate(double pxPerSec, std::int64_t nowMs) {
    // The limit is infinite in the direction of motion; at rate 0 the motor simply stays where it
    // is.
    Begin(pxPerSec, pxPerSec >= 0 ? kUnbounded : -kUnbounded, nowMs);
}

void MountAxis::MoveBy(double px, double pxPerSec, std::int64_t nowMs) {
    // The sign comes from px and the size from pxPerSec; px of 0 gives a segment at rest.
    double rate = std::copysign(std::abs(pxPerSec), px);
    // The stopping point is measured from the motor's position at the time the new segment starts.
    double start = MotorAt(std::max(nowMs, segments_.back().startMs));
    Begin(px == 0 ? 0.0 : rate, start + px, nowMs);
}

double MountAxis::MotorAt(std::int64_t tMs) const { return MotorIn(SegmentAt(tMs), tMs); }

double MountAxis::RateAt(std::int64_t tMs) const {
    const Segment& segment = SegmentAt(tMs);
    // The rate reads 0 once the motor sits at its limit; an infinite limit is never reached.
    return MotorIn(segment, tMs) == segment.motorLimit ? 0.0 : segment.rate;
}

double MountAxis::PositionAt(std::int64_t tMs) const {
    double seconds = (tMs - epochMs_) / 1000.0;
    // Drift and wobble are counted from the construction time, independent of the segments, and
    // the wobble is applied only when the period is positive.
    double wobble = 0.0;
    if (config_.periodicErrorPeriodSec > 0)
        wobble = config_.periodicErrorAmplitudePx *
                 std::sin(2.0 * std::numbers::pi * seconds / config_.periodicErrorPeriodSec);
    return OutputIn(SegmentAt(tMs), tMs) + config_.driftPxPerSec * seconds + wobble;
}

}  // namespace orvex::sim

/*
 * Keeps a rolling fit of the mount's periodic error and answers predictions from it. Each Note
 * rebuilds the unguided error by adding the running sum of earlier corrections to the measured
 * error, drops frames older than the window of newest periods, and refits through Refit. Refit
 * solves a least-squares fit of a constant, a line in periods and a sine/cosine pair per harmonic,
 * and keeps only the pairs in wave_. Wave sums those pairs at a time counted from epochMs_, and
 * ErrorAt, FeedForwardPx, FeedForwardMs and Amplitude all read through it, giving 0 until a fit
 * succeeds. Restart clears the samples, the running correction and both flags, so the next Note
 * sets a new epoch.
 */
#include "guiding/PeriodicErrorPrediction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "guiding/LeastSquares.h"

namespace orvex {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// The constructor clamps the harmonic count into 1..6, so a fit never has more than 2 + 2 * 6 = 14
// terms.
constexpr int MAX_HARMONICS = 6;

}  // namespace

PeriodicErrorPrediction::PeriodicErrorPrediction(const PeriodicErrorOptions& options) : options_(options) {
    options_.harmonics = std::clamp(options_.harmonics, 1, MAX_HARMONICS);
    // The negated test also catches NaN, since NaN > 0 is false; a period of 0 makes Refit never
    // fit, so Ready stays false.
    if (!(options_.periodSec > 0)) options_.periodSec = 0;
    options_.windowCycles = std::max(options_.windowCycles, 1.0);
    // The learning threshold is kept between half a period and the window, since a threshold
    // beyond the window could never be met: windowCycles 3 with learnCycles 5 gives 3.
    options_.learnCycles = std::clamp(options_.learnCycles, 0.5, options_.windowCycles);
}

void PeriodicErrorPrediction::Restart() {
    samples_.clear();
    correctedSoFarPx_ = 0;
    // epochMs_ is not cleared, but with started_ false the next accepted Note sets a new one.
    started_ = false;
    fitted_ = false;
    wave_.clear();
}

void PeriodicErrorPrediction::Note(std::int64_t timeMs, double errorPx, double correctionPx) {
    // A non-finite frame is dropped whole, so its correction is never added to the running sum
    // either.
    if (!std::isfinite(errorPx) || !std::isfinite(correctionPx)) return;
    if (!started_) {
        epochMs_ = timeMs;
        started_ = true;
    } else if (!samples_.empty() && timeMs < samples_.back().timeMs) {
        return;
    }
    // What the error would be had none of the corrections before this
    // frame gone out.
    samples_.push_back({timeMs, errorPx + correctedSoFarPx_});
    // Added after the sample is stored, so a correction only shows in later frames: error 0.5 with
    // correction 0.5, then error 0.2, stores 0.5 and then 0.7.
    correctedSoFarPx_ += correctionPx;
    // With the default 480 s period and 3 cycles this is 1,440,000 ms; with a period of 0 it is 0,
    // and only frames at the newest time stay.
    const auto windowMs = static_cast<std::int64_t>(options_.windowCycles * options_.periodSec * 1000.0);
    while (samples_.size() > 1 && samples_.front().timeMs < timeMs - windowMs) samples_.pop_front();
    Refit();
}

void PeriodicErrorPrediction::Refit() {
    fitted_ = false;
    if (options_.periodSec <= 0 || samples_.empty()) return;
    const double spanSec = static_cast<double>(samples_.back().timeMs - samples_.front().timeMs) / 1000.0;
    // Before a full period only the fundamental is used: with learnCycles 0.5 and a 480 s period,
    // a span of 300 s fits 4 terms and needs 8 samples.
    const int harmonics = spanSec >= options_.periodSec ? options_.harmonics : 1;
    const int terms = 2 + 2 * harmonics;
    // Both the learning span and at least two samples per term are needed; with 2 harmonics and a
    // full period that is 6 terms and 12 samples.
    if (spanSec < options_.learnCycles * options_.periodSec || static_cast<int>(samples_.size()) < 2 * terms) return;

    // The line's time counts from the newest frame, in periods, so that the
    // sums stay of one size whatever the hour.
    const std::int64_t newestMs = samples_.back().timeMs;
    LeastSquares fit(terms);
    std::vector<double> basis(static_cast<std::size_t>(terms));
    for (const Sample& s : samples_) {
        // The phase counts from the fixed epoch, not from the window's first sample, so the
        // harmonics keep the same phase from one refit to the next.
        const double phase = TWO_PI * static_cast<double>(s.timeMs - epochMs_) / 1000.0 / options_.periodSec;
        basis[0] = 1.0;
        // The line's column is 0 at the newest frame and negative, in periods, for older ones.
        basis[1] = static_cast<double>(s.timeMs - newestMs) / 1000.0 / options_.periodSec;
        for (int k = 1; k <= harmonics; ++k) {
            basis[static_cast<std::size_t>(2 * k)] = std::sin(k * phase);
            basis[static_cast<std::size_t>(2 * k + 1)] = std::cos(k * phase);
        }
        fit.Add(basis.data(), s.unguidedPx);
    }
    std::vector<double> c;
    // A failed solve leaves fitted_ false, as set at the top, so predictions fall back to 0.
    if (!fit.Solve(c)) return;
    // The constant and the line, coefficients 0 and 1, are dropped; only the sine and cosine pairs
    // are kept.
    wave_.assign(c.begin() + 2, c.end());
    fitted_ = true;
}

double PeriodicErrorPrediction::Wave(double seconds) const {
    if (!fitted_) return 0;
    const double phase = TWO_PI * seconds / options_.periodSec;
    double v = 0;
    // wave_[2k-2] and wave_[2k-1] are harmonic k's sine and cosine coefficients.
    for (int k = 1; 2 * k <= static_cast<int>(wave_.size()); ++k)
        v += wave_[static_cast<std::size_t>(2 * k - 2)] * std::sin(k * phase) +
             wave_[static_cast<std::size_t>(2 * k - 1)] * std::cos(k * phase);
    return v;
}

bool PeriodicErrorPrediction::Ready() const { return fitted_; }

double PeriodicErrorPrediction::ErrorAt(std::int64_t timeMs) const {
    return Wave(static_cast<double>(timeMs - epochMs_) / 1000.0);
}

double PeriodicErrorPrediction::FeedForwardPx(std::int64_t nowMs, std::int64_t thenMs) const {
    // Positive when the learned wave rises from now to then, which is the amount to add to the
    // error measured now.
    return ErrorAt(thenMs) - ErrorAt(nowMs);
}

std::int32_t PeriodicErrorPrediction::FeedForwardMs(std::int64_t nowMs, std::int64_t thenMs, double pixelsPerSec) const {
    // A zero or NaN rate gives 0 instead of a division by zero.
    if (!(std::abs(pixelsPerSec) > 0)) return 0;
    // The sign follows the pixels and only the rate's size is used: 0.3 px at 15 px/s gives 20 ms.
    const double ms = FeedForwardPx(nowMs, thenMs) / std::abs(pixelsPerSec) * 1000.0;
    // The cast after the clamp truncates toward zero: 19.9 ms becomes 19.
    return static_cast<std::int32_t>(std::clamp(ms, -3.6e6, 3.6e6));  // an hour at most: no overflow
}

double PeriodicErrorPrediction::Amplitude() const {
    if (!fitted_) return 0;
    // Sampled over a period: the harmonics can make the peaks uneven.
    double low = 0, high = 0;
    constexpr int STEPS = 360;
    for (int i = 0; i < STEPS; ++i) {
        // One sample per degree of the fundamental, so peaks between samples can be missed
        // slightly.
        const double v = Wave(options_.periodSec * i / STEPS);
        low = std::min(low, v), high = std::max(high, v);
    }
    return (high - low) / 2;
}

}  // namespace orvex

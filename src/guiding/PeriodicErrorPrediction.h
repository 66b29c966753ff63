#pragma once
// Predicting the mount's periodic error in RA. The worm turns once a
// period and repeats the same error each turn; guiding sees it only as the
// star wanders and is pushed back. Adding each frame's measured error to
// the corrections sent before it gives the error the mount would have
// shown unguided. A line (drift) and a few harmonics of the period are fitted
// to that over the newest cycles, and the fitted wave, run ahead to the next
// frame, is how far the worm will carry the star meanwhile: added to the
// error before it is corrected, the correction meets the worm instead of
// following it a frame late. The line is fitted but not run ahead: against
// the simulator, running the drift ahead as well pushed the star a tenth of
// a pixel past its place and widened its wander.
//
// Until the newest frames cover a whole period only the fundamental is
// fitted: over part of a turn its overtones cannot be told from it and
// from the line.
//
// Errors and corrections in pixels along RA, as guiding reckons them
// (guidingLock.errX / 1000, or the trained west split): a positive error
// is corrected by a positive correction, which takes that much off it.

#include <cstdint>
#include <deque>
#include <vector>

namespace orvex {

struct PeriodicErrorOptions {
    double periodSec = 480;
    int harmonics = 2;          // the fundamental and its overtones
    double windowCycles = 3;    // learned from the newest this many periods
    double learnCycles = 1;     // predicts once this much has been seen
};

class PeriodicErrorPrediction {
public:
    explicit PeriodicErrorPrediction(const PeriodicErrorOptions& options);

    // One guided frame: the error measured at `timeMs` and the correction
    // sent for it (0 when none went out). Frames must come in time order;
    // an older one is ignored.
    void Note(std::int64_t timeMs, double errorPx, double correctionPx);
    // Forgets what was learned (a new guide star, a slew).
    void Restart();

    // Enough has been seen, over the learning time, for a prediction.
    bool Ready() const;
    // The learned periodic error at `timeMs` (its mean over a period is 0);
    // 0 before Ready.
    double ErrorAt(std::int64_t timeMs) const;
    // What the worm adds to the error from `nowMs` to `thenMs`, pixels; to be
    // added to the error measured now before it is corrected. 0 before Ready.
    double FeedForwardPx(std::int64_t nowMs, std::int64_t thenMs) const;
    // The same as a pulse length at `pixelsPerSec` (rounded toward 0).
    std::int32_t FeedForwardMs(std::int64_t nowMs, std::int64_t thenMs, double pixelsPerSec) const;

    // Half the learned wave's peak-to-peak, pixels (0 before Ready).
    double Amplitude() const;
    const PeriodicErrorOptions& options() const { return options_; }

private:
    struct Sample {
        std::int64_t timeMs;
        double unguidedPx;
    };

    void Refit();
    double Wave(double seconds) const;

    PeriodicErrorOptions options_;
    std::deque<Sample> samples_;
    double correctedSoFarPx_ = 0;  // every correction sent so far
    std::int64_t epochMs_ = 0;     // the phase's zero: the first frame
    bool started_ = false;
    bool fitted_ = false;
    std::vector<double> wave_;     // sine, cosine of each harmonic fitted
};

}  // namespace orvex

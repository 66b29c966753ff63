#include "guiding/GuidingAssistant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "guiding/LeastSquares.h"

namespace orvex {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// The periodic error must stand this many standard errors out of the
// wobble, and be at least this share of the wobble, to be reported.
constexpr double PERIODIC_SIGNIFICANCE = 5.0;
constexpr double PERIODIC_LEAST_SHARE_OF_SEEING = 0.5;
// A best period this close to the longest the run can show may be longer.
constexpr double PERIOD_EDGE = 0.95;
constexpr double PERIOD_STEP_SEC = 1.0;
constexpr double TYPICAL_WORM_SEC = 480;
// Recommended guide exposures (the guide camera dialog's tenths of a second).
constexpr std::int32_t EXPOSURE_MIN_MS = 500;
constexpr std::int32_t EXPOSURE_MAX_MS = 4000;
constexpr std::int32_t EXPOSURE_STEP_MS = 100;
constexpr double DEAD_BAND_STEP_PX = 0.01;

// The found samples along one axis: seconds from the middle of the run and
// pixels from the first sample.
struct Series {
    std::vector<double> t, v;
};

// A line, or a line and one sine wave of a given period.
struct Model {
    double offset = 0, slope = 0;  // pixels, pixels per second
    double sine = 0, cosine = 0;   // of the wave
    double periodSec = 0;          // 0: the line alone
    double At(double t) const {
        double v = offset + slope * t;
        if (periodSec > 0) v += sine * std::sin(TWO_PI * t / periodSec) + cosine * std::cos(TWO_PI * t / periodSec);
        return v;
    }
    double Amplitude() const { return std::hypot(sine, cosine); }
};

bool Fit(const Series& s, double periodSec, Model& model) {
    const int terms = periodSec > 0 ? 4 : 2;
    LeastSquares fit(terms);
    for (std::size_t i = 0; i < s.t.size(); ++i) {
        const double w = periodSec > 0 ? TWO_PI * s.t[i] / periodSec : 0;
        const double basis[4] = {1.0, s.t[i], std::sin(w), std::cos(w)};
        fit.Add(basis, s.v[i]);
    }
    std::vector<double> c;
    if (!fit.Solve(c)) return false;
    model = {c[0], c[1], terms == 4 ? c[2] : 0, terms == 4 ? c[3] : 0, periodSec};
    return true;
}

double SquaredResiduals(const Series& s, const Model& model) {
    double sum = 0;
    for (std::size_t i = 0; i < s.t.size(); ++i) {
        const double r = s.v[i] - model.At(s.t[i]);
        sum += r * r;
    }
    return sum;
}

// One frame's share of the wobble: successive differences of what the
// model leaves, each the difference of two independent wobbles, less the
// rounding to `stepPx`.
double SeeingRms(const Series& s, const Model& model, double stepPx) {
    if (s.t.size() < 2) return 0;
    double sum = 0;
    for (std::size_t i = 1; i < s.t.size(); ++i) {
        const double d = (s.v[i] - model.At(s.t[i])) - (s.v[i - 1] - model.At(s.t[i - 1]));
        sum += d * d;
    }
    const double variance = sum / static_cast<double>(s.t.size() - 1) / 2.0 - stepPx * stepPx / 12.0;
    return std::sqrt(std::max(0.0, variance));
}

// The frame-to-frame motion the guide star shares with the other stars:
// for each pair of neighbouring frames, each star's move less the mount's
// (the models), along one axis (`ax`, `ay` the row of the inverse that
// takes a move apart). The air moves them all alike and each star's
// measuring noise is its own, so the mean product of the guide star's move
// and another's is twice one frame's share of the air's motion alone.
struct SharedMotion {
    int stars = 0;
    double variance = 0;
};

SharedMotion SharedFrameMotion(const std::vector<StarSample>& found, double ax, double ay, const Model& model,
                               double middleMs) {
    std::vector<double> sums;
    std::vector<int> counts;
    for (std::size_t i = 1; i < found.size(); ++i) {
        const StarSample& a = found[i - 1];
        const StarSample& b = found[i];
        const double mountMove = model.At((static_cast<double>(b.timeMs) - middleMs) / 1000.0) -
                                 model.At((static_cast<double>(a.timeMs) - middleMs) / 1000.0);
        const double guideMove = (b.x - a.x) * ax + (b.y - a.y) * ay - mountMove;
        const std::size_t n = std::min(a.companions.size(), b.companions.size());
        if (sums.size() < n) sums.resize(n), counts.resize(n);
        for (std::size_t c = 0; c < n; ++c) {
            const CompanionPlace &from = a.companions[c], &to = b.companions[c];
            if (!from.found || !to.found || !std::isfinite(to.x - from.x) || !std::isfinite(to.y - from.y)) continue;
            const double otherMove = (to.x - from.x) * ax + (to.y - from.y) * ay - mountMove;
            sums[c] += guideMove * otherMove;
            ++counts[c];
        }
    }
    SharedMotion shared;
    double sum = 0;
    int pairs = 0;
    for (std::size_t c = 0; c < sums.size(); ++c) {
        if (counts[c] < ASSISTANT_MIN_FRAMES) continue;  // seen too seldom to say anything
        ++shared.stars;
        sum += sums[c];
        pairs += counts[c];
    }
    if (pairs > 0) shared.variance = std::max(0.0, sum / pairs / 2.0);
    return shared;
}

double Excursion(const Series& s, const Model& model) {
    Model line = model;
    line.periodSec = 0;
    double largest = 0;
    for (std::size_t i = 0; i < s.t.size(); ++i) largest = std::max(largest, std::abs(s.v[i] - line.At(s.t[i])));
    return largest;
}

// The period whose wave, with the line, leaves the least; 0 when none fits.
double BestPeriod(const Series& s, double shortest, double longest) {
    double best = 0, bestResidual = 0;
    for (double p = shortest; p <= longest; p += PERIOD_STEP_SEC) {
        Model m;
        if (!Fit(s, p, m)) continue;
        const double residual = SquaredResiduals(s, m);
        if (best == 0 || residual < bestResidual) best = p, bestResidual = residual;
    }
    return best;
}

double RoundUpTo(double v, double step) { return std::ceil(v / step - 1e-9) * step; }

std::string Format(const char* format, auto... values) {
    char text[200];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// "2.00 px/min (6.0"/min)", the arc-seconds when the scale is known.
std::string WithArcsec(double px, double scale, const char* pxFormat, const char* arcsecFormat, const char* unit) {
    std::string text = Format(pxFormat, px) + " px" + unit;
    if (scale > 0) text += " (" + Format(arcsecFormat, px * scale) + "\"" + unit + ")";
    return text;
}

}  // namespace

AssistantResult MeasureGuidingNight(const AssistantInput& input) {
    AssistantResult result;
    result.arcsecPerPixel = input.arcsecPerPixel > 0 ? input.arcsecPerPixel : 0;
    std::vector<StarSample> found;
    for (const StarSample& s : input.samples) {
        if (s.lost || !std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.locatorX) ||
            !std::isfinite(s.locatorY))
            ++result.lostFrames;
        else found.push_back(s);
    }
    result.frames = static_cast<int>(found.size());
    if (found.size() < static_cast<std::size_t>(ASSISTANT_MIN_FRAMES)) {
        result.why = Format("Too few frames with the star (%d; at least %d are needed).", result.frames,
                            ASSISTANT_MIN_FRAMES);
        return result;
    }
    const std::int64_t firstMs = found.front().timeMs, lastMs = found.back().timeMs;
    result.spanSec = static_cast<double>(lastMs - firstMs) / 1000.0;
    if (lastMs - firstMs < ASSISTANT_MIN_SPAN_MS) {
        result.why = Format("The star was watched for %.0f s; at least %lld s are needed.", result.spanSec,
                            static_cast<long long>(ASSISTANT_MIN_SPAN_MS / 1000));
        return result;
    }
    result.frameIntervalSec = result.spanSec / static_cast<double>(found.size() - 1);

    // Each place taken apart into moves along the two axes: (dx, dy) =
    // ra * west + dec * north, west and north unit vectors on the frame.
    double wx = 1, wy = 0, nx = 0, ny = 1;
    const TrainedAxes& a = input.axes;
    if (CanSplit(a)) {
        const double w = std::hypot(a.westX, a.westY), n = std::hypot(a.northX, a.northY);
        const double uwx = a.westX / w, uwy = a.westY / w, unx = a.northX / n, uny = a.northY / n;
        // Axes less than 30 degrees apart tell too little apart.
        const double det = uwx * uny - uwy * unx;
        if (std::abs(det) > 0.5) {
            wx = uny / det, wy = -unx / det, nx = -uwy / det, ny = uwx / det;  // rows of the inverse
            result.alongTrainedAxes = true;
        }
    }
    const double middleMs = (static_cast<double>(firstMs) + static_cast<double>(lastMs)) / 2.0;
    auto along = [&](std::int64_t timeMs, double dx, double dy, Series& ra, Series& dec) {
        const double t = (static_cast<double>(timeMs) - middleMs) / 1000.0;
        ra.t.push_back(t), ra.v.push_back(dx * wx + dy * wy);
        dec.t.push_back(t), dec.v.push_back(dx * nx + dy * ny);
    };
    Series ra, dec, locatorRa, locatorDec;
    const StarSample& first = found.front();
    for (const StarSample& s : found) {
        along(s.timeMs, s.x - first.x, s.y - first.y, ra, dec);
        along(s.timeMs, s.locatorX - first.locatorX, s.locatorY - first.locatorY, locatorRa, locatorDec);
    }

    Model raLine, decLine;
    if (!Fit(ra, 0, raLine) || !Fit(dec, 0, decLine)) {
        result.why = "The frames' times do not allow a measurement.";
        return result;
    }
    Model raModel = raLine;

    // The periodic error, on RA.
    const double longest = result.spanSec / ASSISTANT_PERIOD_CYCLES;
    double period = 0;
    if (input.knownPeriodSec > 0) {
        if (result.spanSec >= input.knownPeriodSec) period = input.knownPeriodSec;
        else
            result.periodicErrorNote = Format("Periodic error: not measured - the run must cover its %.0f s period.",
                                              input.knownPeriodSec);
    } else if (longest >= ASSISTANT_MIN_PERIOD_SEC) {
        period = BestPeriod(ra, ASSISTANT_MIN_PERIOD_SEC, longest);
        // A best period at the shortest looked for is the line bending
        // (a longer wave's share), not a wave of its own.
        if (period < ASSISTANT_MIN_PERIOD_SEC / PERIOD_EDGE) period = 0;
        if (period > longest * PERIOD_EDGE) {
            result.periodicErrorNote = Format(
                "Periodic error: none with a period up to %.0f s; a longer one needs a run of 1.5 periods.", longest);
            period = 0;
        }
    }
    // Most worms turn in about 8 minutes: a run that could not show such a
    // period says how long one must be.
    const std::string tooShort = Format(
        "Periodic error: not measured - the run must last 1.5 worm periods (%.0f min for a %.0f s worm).",
        TYPICAL_WORM_SEC * ASSISTANT_PERIOD_CYCLES / 60, TYPICAL_WORM_SEC);
    if (input.knownPeriodSec <= 0 && longest < TYPICAL_WORM_SEC) result.periodicErrorNote = tooShort;
    const double lineSeeing = SeeingRms(ra, raLine, input.positionStepPx);
    if (period > 0) {
        Model withWave;
        if (Fit(ra, period, withWave)) {
            const double amplitude = withWave.Amplitude();
            const double wobble = std::max(lineSeeing, LOCATOR_STEP_PX / std::sqrt(12.0));
            const double standardError = wobble * std::sqrt(2.0 / static_cast<double>(ra.t.size()));
            if (amplitude > PERIODIC_SIGNIFICANCE * standardError &&
                amplitude > PERIODIC_LEAST_SHARE_OF_SEEING * lineSeeing) {
                raModel = withWave;
                result.periodicErrorFound = true;
                result.periodicErrorAmplitudePx = amplitude;
                result.periodicErrorPeriodSec = period;
            } else if (result.periodicErrorNote.empty()) {
                result.periodicErrorNote = "Periodic error: none stands out of the seeing.";
            }
        }
    }

    result.ra = {raModel.slope * 60.0, SeeingRms(ra, raModel, input.positionStepPx), Excursion(ra, raModel), 0};
    result.dec = {decLine.slope * 60.0, SeeingRms(dec, decLine, input.positionStepPx), Excursion(dec, decLine), 0};
    // What guiding sees of it: the locator's places about the same motion.
    result.ra.locatorWobblePx = SeeingRms(locatorRa, raModel, 0);
    result.dec.locatorWobblePx = SeeingRms(locatorDec, decLine, 0);
    // The seeing the other stars share, where they were seen.
    const SharedMotion raShared = SharedFrameMotion(found, wx, wy, raModel, middleMs);
    const SharedMotion decShared = SharedFrameMotion(found, nx, ny, decLine, middleMs);
    if (raShared.stars > 0 && decShared.stars > 0) {
        result.seeingStars = std::min(raShared.stars, decShared.stars);
        result.ra.seeingRmsPx = std::sqrt(raShared.variance);
        result.dec.seeingRmsPx = std::sqrt(decShared.variance);
    }
    result.seeingRmsTotalPx = std::hypot(result.ra.seeingRmsPx, result.dec.seeingRmsPx);

    // Dead bands: the wobble guiding sees on each axis, so that a correction
    // answers the mount rather than the air and the locator's noise.
    result.recommendedRaDeadBandPx = std::max(DEAD_BAND_STEP_PX, RoundUpTo(result.ra.locatorWobblePx, DEAD_BAND_STEP_PX));
    result.recommendedDecDeadBandPx =
        std::max(DEAD_BAND_STEP_PX, RoundUpTo(result.dec.locatorWobblePx, DEAD_BAND_STEP_PX));
    // The exposure: as long as it may be (it averages the seeing out) while
    // the fastest motion of each axis stays inside its dead band from one
    // frame to the next.
    double raRate = std::abs(result.ra.driftPxPerMin) / 60.0;
    if (result.periodicErrorFound) raRate += TWO_PI * result.periodicErrorAmplitudePx / result.periodicErrorPeriodSec;
    const double decRate = std::abs(result.dec.driftPxPerMin) / 60.0;
    double intervalSec = 1e9;
    if (raRate > 0) intervalSec = std::min(intervalSec, result.recommendedRaDeadBandPx / raRate);
    if (decRate > 0) intervalSec = std::min(intervalSec, result.recommendedDecDeadBandPx / decRate);
    const double overheadSec = std::max(0.0, result.frameIntervalSec - input.exposureMs / 1000.0);
    const double exposureMs = std::clamp((intervalSec - overheadSec) * 1000.0, double{EXPOSURE_MIN_MS},
                                         double{EXPOSURE_MAX_MS});
    result.recommendedExposureMs =
        static_cast<std::int32_t>(exposureMs / EXPOSURE_STEP_MS) * EXPOSURE_STEP_MS;
    result.measured = true;
    return result;
}

std::vector<std::string> AssistantReportLines(const AssistantResult& r) {
    if (!r.measured) return {r.why};
    const double scale = r.arcsecPerPixel;
    std::vector<std::string> lines;
    lines.push_back(Format("%d frames over %.0f s (one every %.1f s), %d without the star; ", r.frames, r.spanSec,
                           r.frameIntervalSec, r.lostFrames) +
                    (r.alongTrainedAxes ? "RA and Dec along the trained axes." : "RA along x, Dec along y (not trained)."));
    const char* share = r.periodicErrorFound ? "" : " (with any periodic error's share)";
    lines.push_back("RA drift " + WithArcsec(r.ra.driftPxPerMin, scale, "%+.2f", "%+.1f", "/min") + share);
    lines.push_back("Dec drift " + WithArcsec(r.dec.driftPxPerMin, scale, "%+.2f", "%+.1f", "/min"));
    lines.push_back("Seeing (image motion, frame-to-frame RMS): RA " + WithArcsec(r.ra.seeingRmsPx, scale, "%.3f", "%.2f", "") +
                    ", Dec " + WithArcsec(r.dec.seeingRmsPx, scale, "%.3f", "%.2f", "") + ", total " +
                    WithArcsec(r.seeingRmsTotalPx, scale, "%.3f", "%.2f", "") +
                    (r.seeingStars > 0 ? Format(" - shared with %d other star%s", r.seeingStars, r.seeingStars == 1 ? "" : "s")
                                       : std::string(" - the guide star alone, its measuring noise included")));
    lines.push_back("Wobble the guide star locator sees: RA " + WithArcsec(r.ra.locatorWobblePx, scale, "%.3f", "%.2f", "") +
                    ", Dec " + WithArcsec(r.dec.locatorWobblePx, scale, "%.3f", "%.2f", ""));
    lines.push_back("Largest excursion from the drift: RA " + WithArcsec(r.ra.excursionPx, scale, "%.2f", "%.1f", "") +
                    ", Dec " + WithArcsec(r.dec.excursionPx, scale, "%.2f", "%.1f", ""));
    if (r.periodicErrorFound)
        lines.push_back("Periodic error (RA): " + WithArcsec(r.periodicErrorAmplitudePx, scale, "+/-%.2f", "+/-%.1f", "") +
                        Format(", period %.0f s", r.periodicErrorPeriodSec));
    else
        lines.push_back(r.periodicErrorNote);
    lines.push_back(Format("Recommended: dead band RA %.2f px, Dec %.2f px; guide exposure %.1f s",
                           r.recommendedRaDeadBandPx, r.recommendedDecDeadBandPx, r.recommendedExposureMs / 1000.0));
    return lines;
}

}  // namespace orvex

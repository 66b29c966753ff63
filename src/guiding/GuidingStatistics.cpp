/*
 * Turns pixel sizes and a focal length into arc-seconds per pixel, and reduces a run of per-frame
 * errors to RMS and peak values.
 */
#include "guiding/GuidingStatistics.h"

#include <algorithm>
#include <cmath>

namespace orvex {

PixelScale ScaleOf(double pixelWidthUm, double pixelHeightUm, double focalLengthMm) {
    // The negated test also rejects NaN, and the zero scale it returns leaves Known() false. For
    // example, 9.8 um at 1000 mm gives about 2.02 arc-seconds per pixel.
    if (!(focalLengthMm > 0)) return {};
    return {ARCSEC_PER_UM_PER_MM * pixelWidthUm / focalLengthMm, ARCSEC_PER_UM_PER_MM * pixelHeightUm / focalLengthMm};
}

GuidingStats StatsOf(const AxisErrors* errors, std::int32_t count) {
    GuidingStats stats;
    if (count <= 0) return stats;
    double sumRa = 0, sumDec = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        sumRa += errors[i].ra * errors[i].ra;
        sumDec += errors[i].dec * errors[i].dec;
        stats.peakRa = std::max(stats.peakRa, std::abs(errors[i].ra));
        stats.peakDec = std::max(stats.peakDec, std::abs(errors[i].dec));
    }
    stats.frames = count;
    stats.rmsRa = std::sqrt(sumRa / count);
    stats.rmsDec = std::sqrt(sumDec / count);
    // Both axes are summed before the root: one frame with RA 3 and Dec 4 pixels gives a total of
    // 5.
    stats.rmsTotal = std::sqrt((sumRa + sumDec) / count);
    return stats;
}

}  // namespace orvex

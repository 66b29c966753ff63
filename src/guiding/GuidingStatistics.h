#pragma once
// How well guiding holds the star: RMS and peak of the RA and Dec errors
// over a run of frames, in pixels and, with a pixel scale, in arc-seconds.
// RA is the camera's x axis and Dec its y axis, as the corrections take
// them (or the trained axes where guiding splits the error along them).

#include <cstdint>

namespace orvex {

// The main camera's pixels are 9.8 um wide and 12.6 um tall.
constexpr double MAIN_PIXEL_WIDTH_UM = 9.8;
constexpr double MAIN_PIXEL_HEIGHT_UM = 12.6;
// Arc-seconds per radian over a thousand (um per mm).
constexpr double ARCSEC_PER_UM_PER_MM = 206.264806;

// Arc-seconds per pixel along x and y; 0 when the focal length is unknown.
struct PixelScale {
    double x = 0, y = 0;
    bool Known() const { return x > 0 && y > 0; }
};
PixelScale ScaleOf(double pixelWidthUm, double pixelHeightUm, double focalLengthMm);

// One guided frame's error, pixels (positive as guidingLock.errX/errY).
struct AxisErrors {
    double ra = 0, dec = 0;
};

struct GuidingStats {
    std::int32_t frames = 0;  // frames with a star
    double rmsRa = 0, rmsDec = 0, rmsTotal = 0;  // pixels
    double peakRa = 0, peakDec = 0;              // largest |error|, pixels
};

// Statistics of `count` errors. RMS about zero, since the aim is the
// reference itself; the total is the root of the sum of both squares.
GuidingStats StatsOf(const AxisErrors* errors, std::int32_t count);

}  // namespace orvex

#pragma once
// The star field: an endless sky of point stars in sky pixels (pixels of the
// main camera at the mount's start position). Stars are laid out tile by
// tile from a fixed seed, so every run, and every look at the same place,
// shows the same stars wherever the mount points.
//
// A pixel (i, j) of a detector covers [i - 0.5, i + 0.5) x [j - 0.5, j + 0.5):
// a star at (10.0, 20.0) is centred on pixel (10, 20).

#include <cstdint>
#include <vector>

#include "sim/SimConfig.h"

namespace orvex::sim {

struct Star {
    double x = 0.0;
    double y = 0.0;
    double flux = 0.0;  // ADU per second, all of the star's light
};

// A rectangle of detector pixels.
struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Sky {
public:
    explicit Sky(const SkyConfig& config) : config_(config) {}

    // The stars with x0 <= x < x1 and y0 <= y < y1, brightest first.
    std::vector<Star> StarsIn(double x0, double y0, double x1, double y1) const;

    const SkyConfig& config() const { return config_; }

private:
    void TileStars(std::int64_t tileX, std::int64_t tileY, std::vector<Star>& out) const;

    SkyConfig config_;
};

// Adds `adu` of light of a Gaussian star image of `sigma` pixels centred at
// (cx, cy) to `buffer`, which holds `region` row by row (region.width
// values a row). Each pixel gets the light that falls on its square. Only
// rows whose parity is `rowParity` are touched (-1: all rows).
void RenderStar(float* buffer, const Region& region, int rowParity, double cx, double cy,
                double sigma, double adu);

}  // namespace orvex::sim

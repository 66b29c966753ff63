/*
 * Sky generates stars without a stored catalogue: each square tile's stars come from a stream
 * seeded by the sky seed and the tile's coordinates, so any query regenerates the same stars.
 * StarsIn gathers the tiles a rectangle touches and keeps the stars inside it, brightest first.
 * RenderStar spreads one star's light over a pixel buffer.
 */
#include "sim/Sky.h"

#include <algorithm>
#include <cmath>

namespace orvex::sim {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Uniform(std::uint64_t& state) { return (SplitMix(state) >> 11) * (1.0 / 9007199254740992.0); }

// Fraction of a unit Gaussian's light between a and b (in sigmas).
double GaussianShare(double a, double b) { return 0.5 * (std::erf(b / M_SQRT2) - std::erf(a / M_SQRT2)); }

}  // namespace

void Sky::TileStars(std::int64_t tileX, std::int64_t tileY, std::vector<Star>& out) const {
    std::uint64_t state = config_.seed;
    state ^= static_cast<std::uint64_t>(tileX) * 0xD6E8FEB86659FD93ULL;
    SplitMix(state);
    state ^= static_cast<std::uint64_t>(tileY) * 0xA0761D6478BD642FULL;
    SplitMix(state);
    // The whole part of starsPerTile is always used, plus one more star with probability equal to
    // the fraction: 2.3 gives 3 stars about 30% of the time.
    int count = static_cast<int>(config_.starsPerTile);
    if (Uniform(state) < config_.starsPerTile - count) ++count;
    double size = config_.tileSize;
    for (int i = 0; i < count; ++i) {
        double x = (tileX + Uniform(state)) * size;
        double y = (tileY + Uniform(state)) * size;
        // Many faint stars, few bright ones.
        double magnitude = config_.magnitudeSpan * std::sqrt(Uniform(state));
        // Magnitude 0 gets brightestFlux; with the defaults, magnitude 8 gets about 158 ADU per
        // second.
        out.push_back({x, y, config_.brightestFlux * std::pow(10.0, -0.4 * magnitude)});
    }
}

std::vector<Star> Sky::StarsIn(double x0, double y0, double x1, double y1) const {
    std::vector<Star> stars;
    double size = config_.tileSize;
    // Flooring puts negative coordinates in the right tile: x = -10 with tiles of 256 falls in
    // tile -1.
    auto first = [&](double v) { return static_cast<std::int64_t>(std::floor(v / size)); };
    std::vector<Star> tile;
    for (std::int64_t ty = first(y0); ty <= first(y1); ++ty) {
        for (std::int64_t tx = first(x0); tx <= first(x1); ++tx) {
            tile.clear();
            TileStars(tx, ty, tile);
            for (const Star& s : tile)
                if (s.x >= x0 && s.x < x1 && s.y >= y0 && s.y < y1) stars.push_back(s);
        }
    }
    // Equal fluxes come back in no fixed order.
    std::sort(stars.begin(), stars.end(), [](const Star& a, const Star& b) { return a.flux > b.flux; });
    return stars;
}

void RenderStar(float* buffer, const Region& region, int rowParity, double cx, double cy,
                double sigma, double adu) {
    if (sigma <= 0 || adu <= 0) return;
    // Light beyond 4 sigma plus one pixel from the centre is not drawn.
    double reach = 4.0 * sigma + 1.0;
    int i0 = std::max(region.x, static_cast<int>(std::floor(cx - reach)));
    int i1 = std::min(region.x + region.width - 1, static_cast<int>(std::ceil(cx + reach)));
    int j0 = std::max(region.y, static_cast<int>(std::floor(cy - reach)));
    int j1 = std::min(region.y + region.height - 1, static_cast<int>(std::ceil(cy + reach)));
    if (i0 > i1 || j0 > j1) return;
    int columns = i1 - i0 + 1;
    std::vector<double> shareX(static_cast<std::size_t>(columns));
    for (int k = 0; k < columns; ++k) {
        int i = i0 + k;
        // Each axis gets the Gaussian's integral over the pixel, and the pixel's share is their
        // product: a star centred on a pixel with sigma 1 puts about 0.383 × 0.383 ≈ 0.147 of its
        // light there.
        shareX[k] = GaussianShare((i - 0.5 - cx) / sigma, (i + 0.5 - cx) / sigma);
    }
    for (int j = j0; j <= j1; ++j) {
        // Rows of the other parity are skipped; -1 draws every row.
        if (rowParity >= 0 && (j & 1) != rowParity) continue;
        double shareY = adu * GaussianShare((j - 0.5 - cy) / sigma, (j + 0.5 - cy) / sigma);
        float* row = buffer + static_cast<std::size_t>(j - region.y) * region.width + (i0 - region.x);
        for (int k = 0; k < columns; ++k) row[k] += static_cast<float>(shareX[k] * shareY);
    }
}

}  // namespace orvex::sim

/*
 * Scene turns the sky into light on a detector. ToDetector and ToSky are exact inverses: one
 * subtracts pointing, field centre and offset, rotates by the geometry's angle and divides by its
 * scale, and the other undoes those steps in reverse. StarsOnDetector and Collect both map a
 * detector rectangle to a sky bounding box with ToSky, fetch the sky's stars there, and map each
 * back with ToDetector. Only Collect steps through time, and only it draws from random_, so each
 * call advances the image-motion sequence while jitter is on.
 */
#include "sim/Scene.h"

#include <algorithm>
#include <cmath>

namespace orvex::sim {

namespace {

// Image motion is drawn once per sample of this length.
constexpr std::int64_t kSampleMs = 100;
// Caps the work per exposure: longer exposures get longer samples instead, e.g. 10 s gives 64
// samples of about 156 ms.
constexpr int kMaxSamples = 64;

struct Rotation {
    double cosine, sine;
    explicit Rotation(double angleDeg)
        : cosine(std::cos(angleDeg * M_PI / 180.0)), sine(std::sin(angleDeg * M_PI / 180.0)) {}
};

}  // namespace

Scene::Scene(const Sky& sky, const Mount& mount, const Focuser& focuser, const Clouds& clouds,
             const OpticsConfig& optics, std::uint32_t seed)
    : sky_(sky), mount_(mount), focuser_(focuser), clouds_(clouds), optics_(optics), random_(seed) {}

// With the default geometry, sky point (300, 200) at pointing (10, 5) lands at (290, 195), because
// the centre terms cancel at scale 1 and angle 0.
SkyPoint Scene::ToDetector(const DetectorGeometry& g, SkyPoint sky, SkyPoint pointing) {
    double cx = g.columns / 2.0, cy = g.rows / 2.0;
    double dx = sky.x - pointing.x - cx - g.offsetX;
    double dy = sky.y - pointing.y - cy - g.offsetY;
    Rotation r(g.angleDeg);
    return {cx + (r.cosine * dx - r.sine * dy) / g.scale, cy + (r.sine * dx + r.cosine * dy) / g.scale};
}

SkyPoint Scene::ToSky(const DetectorGeometry& g, SkyPoint detector, SkyPoint pointing) {
    double cx = g.columns / 2.0, cy = g.rows / 2.0;
    double dx = (detector.x - cx) * g.scale, dy = (detector.y - cy) * g.scale;
    Rotation r(g.angleDeg);
    return {cx + g.offsetX + pointing.x + r.cosine * dx + r.sine * dy,
            cy + g.offsetY + pointing.y - r.sine * dx + r.cosine * dy};
}

// Seeing and focus blur add in quadrature, and the focuser term is squared, so its sign does not
// matter. Seeing 1.3 with a blur of 2 gives about 2.39.
double Scene::SigmaAt(std::int64_t tMs) const {
    double blur = optics_.focusBlurPxPerStep * focuser_.PositionAt(tMs);
    return std::sqrt(optics_.seeingSigmaPx * optics_.seeingSigmaPx + blur * blur);
}

std::vector<Star> Scene::StarsOnDetector(const DetectorGeometry& g, std::int64_t tMs) const {
    SkyPoint pointing = mount_.PositionAt(tMs);
    // The sky rectangle around the detector's corners.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (double u : {-0.5, g.columns - 0.5})
        for (double v : {-0.5, g.rows - 0.5}) {
            SkyPoint s = ToSky(g, {u, v}, pointing);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    std::vector<Star> stars;
    for (const Star& s : sky_.StarsIn(x0, y0, x1, y1)) {
        SkyPoint d = ToDetector(g, {s.x, s.y}, pointing);
        // A rotated detector's sky box is wider than the detector, so stars are checked again in
        // detector coordinates; StarsIn's brightest-first order survives this filter.
        if (d.x >= -0.5 && d.x < g.columns - 0.5 && d.y >= -0.5 && d.y < g.rows - 0.5)
            stars.push_back({d.x, d.y, s.flux});
    }
    return stars;
}

void Scene::Collect(float* buffer, const Region& region, int rowParity, std::int64_t t0Ms,
                    std::int64_t t1Ms, const DetectorGeometry& g) {
    if (t1Ms <= t0Ms || region.width <= 0 || region.height <= 0) return;
    // This is the ceiling of the duration over 100 ms, clamped to 1..64: 250 ms gives 3 samples,
    // 30 ms gives 1.
    int samples = static_cast<int>(std::clamp<std::int64_t>((t1Ms - t0Ms + kSampleMs - 1) / kSampleMs, 1,
                                                            kMaxSamples));
    double sampleSeconds = (t1Ms - t0Ms) / 1000.0 / samples;
    // One sigma, taken at mid-exposure and converted to detector pixels, serves every sample.
    double sigma = SigmaAt((t0Ms + t1Ms) / 2) / g.scale;

    // Every star that can reach the region at any sample.
    double margin = 5.0 * sigma + 2.0 + 6.0 * optics_.seeingJitterPx;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // The margin covers RenderStar's reach plus six jitter sigmas. Pointings at every sample
    // boundary, both ends included, widen the box so that a drifting mount's stars are all
    // fetched.
    for (int k = 0; k <= samples; ++k) {
        SkyPoint pointing = mount_.PositionAt(t0Ms + (t1Ms - t0Ms) * k / samples);
        for (double u : {region.x - margin, region.x + region.width + margin})
            for (double v : {region.y - margin, region.y + region.height + margin}) {
                SkyPoint s = ToSky(g, {u, v}, pointing);
                x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
                x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
            }
    }
    std::vector<Star> stars = sky_.StarsIn(x0, y0, x1, y1);

    std::normal_distribution<double> jitter(0.0, 1.0);
    for (int k = 0; k < samples; ++k) {
        std::int64_t t = t0Ms + static_cast<std::int64_t>((k + 0.5) * (t1Ms - t0Ms) / samples);
        // A cloud may pass within a sample (a long exposure's samples are
        // seconds long): its light is what gets through over the sample.
        const double through = clouds_.MeanTransparency(t0Ms + (t1Ms - t0Ms) * k / samples,
                                                        t0Ms + (t1Ms - t0Ms) * (k + 1) / samples);
        SkyPoint pointing = mount_.PositionAt(t);
        // One draw per axis shifts every star of the sample together; with zero jitter, random_ is
        // left untouched.
        if (optics_.seeingJitterPx > 0) {
            pointing.x += optics_.seeingJitterPx * jitter(random_);
            pointing.y += optics_.seeingJitterPx * jitter(random_);
        }
        for (const Star& s : stars) {
            SkyPoint d = ToDetector(g, {s.x, s.y}, pointing);
            // Flux is per second, so each sample adds its share of the exposure, dimmed by the
            // cloud transmission.
            RenderStar(buffer, region, rowParity, d.x, d.y, sigma, s.flux * sampleSeconds * through);
        }
    }
}

}  // namespace orvex::sim

#pragma once
// What a detector behind the telescope sees: the sky, moved by the mount,
// blurred by seeing and focus, shaken by image motion, dimmed by passing
// clouds. It collects the
// starlight that falls on a detector between two moments, following the
// mount through the exposure (so a drifting mount trails its stars).

#include <cstdint>
#include <random>
#include <vector>

#include "sim/Clouds.h"
#include "sim/Focuser.h"
#include "sim/Mount.h"
#include "sim/Sky.h"

namespace orvex::sim {

// Where a detector looks, relative to the main camera: its pixel size in
// sky pixels, the rotation of its rows and its field centre's offset.
// The main camera is the identity: sky point s appears at s - pointing.
struct DetectorGeometry {
    double scale = 1.0;
    double angleDeg = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int columns = 500;
    int rows = 290;
};

class Scene {
public:
    Scene(const Sky& sky, const Mount& mount, const Focuser& focuser, const Clouds& clouds,
          const OpticsConfig& optics, std::uint32_t seed);

    // Adds the starlight that reaches the detector from t0Ms to t1Ms to
    // `buffer` (region.width values a row), in rows of `rowParity` (-1 all).
    void Collect(float* buffer, const Region& region, int rowParity, std::int64_t t0Ms,
                 std::int64_t t1Ms, const DetectorGeometry& geometry);

    // Where a sky point appears on the detector when the mount points at
    // `pointing`, and back.
    static SkyPoint ToDetector(const DetectorGeometry& geometry, SkyPoint sky, SkyPoint pointing);
    static SkyPoint ToSky(const DetectorGeometry& geometry, SkyPoint detector, SkyPoint pointing);

    // Star image sigma in sky pixels at `tMs` (seeing and focus).
    double SigmaAt(std::int64_t tMs) const;

    // The stars on a detector at `tMs`, in detector coordinates, brightest
    // first (without image motion).
    std::vector<Star> StarsOnDetector(const DetectorGeometry& geometry, std::int64_t tMs) const;

    const Sky& sky() const { return sky_; }

private:
    const Sky& sky_;
    const Mount& mount_;
    const Focuser& focuser_;
    const Clouds& clouds_;
    OpticsConfig optics_;
    std::mt19937 random_;
};

}  // namespace orvex::sim

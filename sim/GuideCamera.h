#pragma once
// The guide camera: 500 x 290 pixels of one byte, one field. It looks at the
// same sky as the main camera through its own optics: its pixels are
// `scale` sky pixels wide, its rows are turned by `angleDeg`, and its field
// centre may be offset. Values are computed in 16-bit units like the main
// camera's and delivered as their high byte.

#include <cstdint>
#include <random>

#include "camera/CommandBlock.h"
#include "sim/Scene.h"
#include "sim/SimConfig.h"

namespace orvex::sim {

class GuideCamera {
public:
    GuideCamera(const GuideCameraConfig& config, bool noise, std::uint32_t seed, std::int64_t startMs = 0);

    // CLEAR_FULL starts a new exposure; CLEAR_PARTIAL changes nothing.
    void Clear(std::uint8_t clearValue, std::int64_t nowMs);
    // Reads `window` at `nowMs` into `out` (width x height bytes, row by row)
    // and starts a new exposure. Pixels outside the sensor read as 0.
    void Read(const ReadWindow& window, std::int64_t nowMs, Scene& scene, std::uint8_t* out);

    std::int64_t ExposureStart() const { return startMs_; }
    DetectorGeometry Geometry() const;

private:
    GuideCameraConfig config_;
    bool noise_;
    std::mt19937 random_;
    std::int64_t startMs_;
};

}  // namespace orvex::sim

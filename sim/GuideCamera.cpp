/*
 * Simulates the guide camera's exposure and readout. Read clips the requested window to the sensor
 * and asks the scene for the light each clipped pixel gathered since startMs_. It then adds sky,
 * dark and bias, optionally adds noise, and keeps the high byte. A read, or any clear other than a
 * partial one, moves startMs_, so each read covers the time since construction, the last such
 * clear or the last read.
 */
#include "sim/GuideCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex::sim {

GuideCamera::GuideCamera(const GuideCameraConfig& config, bool noise, std::uint32_t seed,
                         std::int64_t startMs)
    : config_(config), noise_(noise), random_(seed), startMs_(startMs) {}

DetectorGeometry GuideCamera::Geometry() const {
    return {config_.scale, config_.angleDeg, config_.offsetX, config_.offsetY, SENSOR_COLUMNS, SENSOR_ROWS};
}

void GuideCamera::Clear(std::uint8_t clearValue, std::int64_t nowMs) {
    // Any value other than CLEAR_PARTIAL restarts the exposure, not only CLEAR_FULL.
    if (clearValue != CLEAR_PARTIAL) startMs_ = nowMs;
}

void GuideCamera::Read(const ReadWindow& window, std::int64_t nowMs, Scene& scene, std::uint8_t* out) {
    int x0 = std::max<int>(0, window.x), x1 = std::min<int>(SENSOR_COLUMNS, window.x + window.width);
    int y0 = std::max<int>(0, window.y), y1 = std::min<int>(SENSOR_ROWS, window.y + window.height);
    // A window lying wholly off the sensor gives a zero-sized region, so the light buffer is empty
    // rather than sized from a negative extent.
    Region region{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    std::vector<float> light(static_cast<std::size_t>(region.width) * region.height, 0.0f);
    scene.Collect(light.data(), region, -1, startMs_, nowMs, Geometry());

    // Sky and dark grow with exposure time: for example, startMs_ 1000 and nowMs 3500 give 2.5 s.
    double seconds = (nowMs - startMs_) / 1000.0;
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::uint8_t* at = out;
    for (int r = 0; r < window.height; ++r) {
        int y = window.y + r;
        for (int c = 0; c < window.width; ++c) {
            int x = window.x + c;
            std::uint8_t value = 0;
            // Pixels past the sensor's right or bottom edge keep the value 0.
            if (x < x1 && y < y1) {
                double signal = config_.gain * light[static_cast<std::size_t>(y - y0) * region.width + (x - x0)] +
                                (config_.skyAduPerSec + config_.darkAduPerSec) * seconds;
                double v = config_.biasAdu + signal;
                // The noise's spread is the shot noise and read noise added in quadrature; a
                // negative signal adds no shot noise.
                if (noise_)
                    v += std::sqrt(std::max(0.0, signal) + config_.readNoiseAdu * config_.readNoiseAdu) *
                         gauss(random_);
                // Rounds to a 16-bit count, clamps it to 0..65535 and keeps the high byte: for
                // example, 1000.4 rounds to 1000, which gives 3.
                value = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 65535L) >> 8);
            }
            *at++ = value;
        }
    }
    startMs_ = nowMs;
}

}  // namespace orvex::sim

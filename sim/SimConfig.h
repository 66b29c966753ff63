#pragma once
// Everything the camera simulator can be set up with. Distances are in
// pixels of the main camera ("sky pixels"), times in milliseconds, rates per
// second. The defaults describe a plausible night: a drifting mount with a
// periodic error, modest seeing, a noisy sensor with a few hot pixels.

#include <cstdint>

namespace orvex::sim {

struct SkyConfig {
    std::uint32_t seed = 1701;       // the same seed gives the same sky
    int tileSize = 256;              // stars are laid out tile by tile
    double starsPerTile = 9.0;
    double brightestFlux = 250000;   // ADU per second of the brightest stars
    double magnitudeSpan = 8.0;      // faintest stars are this many magnitudes fainter
};

struct MountAxisConfig {
    double driftPxPerSec = 0.0;
    double periodicErrorAmplitudePx = 0.0;
    double periodicErrorPeriodSec = 480.0;
    double backlashPx = 0.0;  // dead travel of the gears on reversal
};

struct MountConfig {
    MountAxisConfig ra{0.05, 1.5, 480.0, 0.0};
    MountAxisConfig dec{0.01, 0.0, 480.0, 4.0};
    double guideRatePxPerSec = 3.0;   // guide-port lines and :RG#
    double centreRatePxPerSec = 30.0;
    double findRatePxPerSec = 300.0;
    double slewRatePxPerSec = 3600.0;
};

struct OpticsConfig {
    double seeingSigmaPx = 1.3;     // star image sigma in focus
    double seeingJitterPx = 0.15;   // image motion, sigma per 100 ms sample
    double focusBlurPxPerStep = 0.02;
    double fastFocusStepsPerSec = 100.0;
    double slowFocusStepsPerSec = 10.0;
};

// Main camera: 16-bit values.
struct SensorConfig {
    double biasAdu = 1000.0;
    double readNoiseAdu = 8.0;
    double darkAduPerSec = 2.0;
    double skyAduPerSec = 20.0;
    int hotPixelCount = 6;
    double hotPixelAduPerSec = 4000.0;
};

// Guide camera: computed in 16-bit units like the main camera, delivered as
// their high byte.
struct GuideCameraConfig {
    double scale = 1.5;       // sky pixels per guide-camera pixel
    double angleDeg = 20.0;   // rotation of its rows against the main camera's
    double offsetX = 0.0;     // its field centre, in sky pixels from the main camera's
    double offsetY = 0.0;
    double gain = 1.0;
    double biasAdu = 1500.0;
    double readNoiseAdu = 40.0;
    double darkAduPerSec = 5.0;
    double skyAduPerSec = 30.0;
};

struct TelescopeConfig {
    double arcsecPerPixel = 2.0;
    double homeRaHours = 5.5;   // where the mount points at its start position
    double homeDecDeg = 30.0;
    double latitudeDeg = 52.0;  // targets that never rise are refused
    int telescopePort = 0;      // the LX200; the filter wheel is on the other port
};

struct SimConfig {
    SkyConfig sky;
    MountConfig mount;
    OpticsConfig optics;
    SensorConfig sensor;
    GuideCameraConfig guider;
    TelescopeConfig telescope;
    bool noise = true;                   // shot and read noise
    std::uint32_t noiseSeed = 42;
    std::int64_t fullFrameReadoutMs = 0; // a full main frame; smaller reads take their share

    // No drift, no periodic error, no image motion: stars stay where the
    // sky puts them (noise stays on).
    static SimConfig Still() {
        SimConfig config;
        config.mount.ra = {};
        config.mount.dec.driftPxPerSec = 0.0;
        config.mount.dec.periodicErrorAmplitudePx = 0.0;
        config.optics.seeingJitterPx = 0.0;
        return config;
    }
};

}  // namespace orvex::sim

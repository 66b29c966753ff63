#pragma once
// The simulated mount: a right-ascension axis (x, sky pixels) and a
// declination axis (y). Motion comes from three sources that add up:
// the guide-output lines of the camera (held lines move the mount at guide
// rate), the LX200 direction moves (at the rate chosen by the last rate
// command) and slews to a target. Moving west increases the RA position and
// moving north decreases the Dec position; a star's image moves the opposite
// way on the sensor. So a star moves to larger x under east and to larger y
// under north, as the program's guiding expects of a camera with its rows
// along RA and the direction letters not swapped.

#include <array>
#include <cstdint>

#include "sim/MountAxis.h"
#include "sim/SimConfig.h"

namespace orvex::sim {

// Guide-output lines as the camera's guide port sets them.
constexpr std::uint8_t GUIDE_LINE_WEST = 1;
constexpr std::uint8_t GUIDE_LINE_SOUTH = 2;
constexpr std::uint8_t GUIDE_LINE_NORTH = 4;
constexpr std::uint8_t GUIDE_LINE_EAST = 8;

enum class Direction { North, South, East, West };

struct SkyPoint {
    double x = 0.0;
    double y = 0.0;
};

class Mount {
public:
    explicit Mount(const MountConfig& config, std::int64_t startMs = 0);

    // Guide-output lines (bits above the four lines are ignored).
    void SetGuideLines(std::uint8_t bits, std::int64_t nowMs);
    std::uint8_t guideLines() const { return guideLines_; }

    // LX200 moves: start or stop moving one way at `pxPerSec`.
    void StartMove(Direction direction, double pxPerSec, std::int64_t nowMs);
    void StopMove(Direction direction, std::int64_t nowMs);
    // Stops moves and slews (the guide lines stay as they are).
    void StopAll(std::int64_t nowMs);
    // Slews by (dx, dy) sky pixels at slew rate; any later change of motion
    // ends the slew where it is.
    void SlewBy(double dx, double dy, std::int64_t nowMs);
    bool SlewingAt(std::int64_t tMs) const;

    // Where the mount points at `tMs`.
    SkyPoint PositionAt(std::int64_t tMs) const;

    const MountAxis& ra() const { return ra_; }
    const MountAxis& dec() const { return dec_; }
    const MountConfig& config() const { return config_; }

private:
    void Apply(std::int64_t nowMs);

    MountConfig config_;
    MountAxis ra_;
    MountAxis dec_;
    std::uint8_t guideLines_ = 0;
    std::array<double, 4> moveRate_{};  // by Direction
    bool slewing_ = false;
};

}  // namespace orvex::sim

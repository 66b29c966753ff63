#pragma once
// The main camera's sensor: 500 x 290 pixels, 16-bit, in two interlaced
// fields. Field 1 is the even rows (0, 2, ...), field 2 the odd rows. Each
// field integrates from its last clear or read; reading one field leaves the
// other integrating.
//
// A read delivers every row of the window: rows of a field that was read
// carry their own pixels; rows of the other field repeat the read row next
// to them (row ^ 1), so a one-field frame is a full picture at half the
// vertical resolution. Reading a field, even a window of it, empties the
// whole field.
//
// CLEAR_FULL empties both fields (an exposure starts). CLEAR_PARTIAL only
// dumps the readout register: the exposure goes on untouched.
//
// A pixel is bias + starlight + sky + dark current (+ hot pixels), with shot
// and read noise, rounded and clamped to 0..65535. Pixels outside the
// sensor, and every pixel of a read that names no field, read as 0.
//
// A window narrower than the whole sensor is placed as the camera places
// it: the camera addresses columns in steps of three and clocks out four
// columns and six rows of its own before the image's first, so a window
// asked for at (x, y) shows the sensor from column 3 * (x / 3) + 4 and row
// y - 6 (not above row 0). The program's guiding frame asks for four
// columns fewer and six rows more than it wants, and expects the star
// (x mod 3) columns further in: in the middle of the sensor the star lies
// exactly where it expects. Near the edges, where the program makes no such
// adjustment, the star lies up to six pixels from where it is expected and
// is found by searching, as with the camera. The whole frame is read as it
// is.

#include <cstdint>
#include <random>
#include <vector>

#include "camera/CommandBlock.h"
#include "sim/Scene.h"
#include "sim/SimConfig.h"

namespace orvex::sim {

struct HotPixel {
    int x = 0;
    int y = 0;
    double aduPerSec = 0.0;
};

class Sensor {
public:
    Sensor(const SensorConfig& config, bool noise, std::uint32_t seed, std::int64_t startMs = 0);

    void Clear(std::uint8_t clearValue, std::int64_t nowMs);
    // Reads the fields in `readFlags` (READ_FIELD_1, READ_FIELD_2) of
    // `window` at `nowMs` into `out`: width x height pixels, row by row,
    // 2 bytes each, low byte first. Empties the fields read.
    void Read(std::uint8_t readFlags, const ReadWindow& window, std::int64_t nowMs, Scene& scene,
              std::uint8_t* out);

    // When field 1 or 2 last started integrating.
    std::int64_t FieldStart(int field) const { return fieldStartMs_[field == 2 ? 1 : 0]; }
    static int FieldOfRow(int row) { return (row & 1) ? 2 : 1; }

    const std::vector<HotPixel>& hotPixels() const { return hotPixels_; }
    static DetectorGeometry Geometry() { return {}; }
    // The part of the sensor a read of `asked` shows (see above).
    static ReadWindow SensorWindow(const ReadWindow& asked);

private:
    SensorConfig config_;
    bool noise_;
    std::mt19937 random_;
    std::int64_t fieldStartMs_[2];
    std::vector<HotPixel> hotPixels_;
};

}  // namespace orvex::sim

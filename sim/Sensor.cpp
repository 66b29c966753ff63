/*
 * Sensor simulates the main camera's readout. Each field keeps the time it last started
 * integrating: Clear resets both, and Read resets only the fields it read, after using their start
 * times for each row's exposure. Read maps the asked window to the sensor, collects Scene
 * starlight over just the rows it needs, adds sky, dark and hot-pixel signal and noise, quantises,
 * and writes the pixels low byte first.
 */
#include "sim/Sensor.h"

#include <algorithm>
#include <cmath>

namespace orvex::sim {

namespace {

// The columns and rows the camera clocks out before a window's first.
constexpr int WINDOW_COLUMN_LEAD = 4;
constexpr int WINDOW_ROW_LEAD = 6;

// Rounds, then clamps: -3.2 reads 0 and 70000 reads 65535.
std::uint16_t Quantise(double value) {
    return static_cast<std::uint16_t>(std::clamp(std::lround(value), 0L, 65535L));
}

}  // namespace

Sensor::Sensor(const SensorConfig& config, bool noise, std::uint32_t seed, std::int64_t startMs)
    : config_(config), noise_(noise), random_(seed), fieldStartMs_{startMs, startMs} {
    std::uniform_int_distribution<int> column(0, SENSOR_COLUMNS - 1), row(0, SENSOR_ROWS - 1);
    std::uniform_real_distribution<double> strength(0.5, 1.5);
    // Hot pixels draw from random_ before any noise does, so the seed fixes both; their strengths
    // span 0.5 to 1.5 times the configured rate.
    for (int i = 0; i < config_.hotPixelCount; ++i)
        hotPixels_.push_back({column(random_), row(random_), config_.hotPixelAduPerSec * strength(random_)});
}

void Sensor::Clear(std::uint8_t clearValue, std::int64_t nowMs) {
    // Any value other than CLEAR_PARTIAL restarts both fields.
    if (clearValue == CLEAR_PARTIAL) return;  // the readout register only
    fieldStartMs_[0] = fieldStartMs_[1] = nowMs;
}

ReadWindow Sensor::SensorWindow(const ReadWindow& asked) {
    if (asked.width >= SENSOR_COLUMNS && asked.height >= SENSOR_ROWS) return asked;
    ReadWindow shown = asked;
    // For example, asked (100, 50) shows column 103 and row 44, and asked (0, 3) shows column 4
    // and row 0.
    shown.x = static_cast<std::uint16_t>(std::min(3 * (asked.x / 3) + WINDOW_COLUMN_LEAD, 0xFFFF));
    shown.y = static_cast<std::uint16_t>(std::max(0, asked.y - WINDOW_ROW_LEAD));
    return shown;
}

void Sensor::Read(std::uint8_t readFlags, const ReadWindow& asked, std::int64_t nowMs, Scene& scene,
                  std::uint8_t* out) {
    const ReadWindow window = SensorWindow(asked);
    bool fieldRead[2] = {(readFlags & READ_FIELD_1) != 0, (readFlags & READ_FIELD_2) != 0};
    auto isRead = [&](int row) { return fieldRead[FieldOfRow(row) - 1]; };
    // The sensor row whose pixels window row y shows (-1: none was read).
    auto sourceRow = [&](int y) {
        // With only field 1 read, row 5 shows row 4 and row 4 shows itself; with no field read,
        // every row gets -1.
        if (isRead(y)) return y;
        int partner = y ^ 1;
        if (partner < SENSOR_ROWS && isRead(partner)) return partner;
        return -1;
    };

    // The part of the sensor to compute.
    int x0 = std::max<int>(0, window.x), x1 = std::min<int>(SENSOR_COLUMNS, window.x + window.width);
    int y0 = SENSOR_ROWS, y1 = -1;
    for (int y = window.y; y < std::min<int>(SENSOR_ROWS, window.y + window.height); ++y) {
        int source = sourceRow(y);
        if (source >= 0) y0 = std::min(y0, source), y1 = std::max(y1, source);
    }
    // With no field read, y0 stays past the last row and y1 at -1, so the height is 0 and every
    // output pixel is 0. Unread-field rows inside the region stay 0.
    Region region{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0 + 1)};
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(region.width) * region.height);

    if (region.width > 0 && region.height > 0) {
        std::vector<float> light(pixels.size(), 0.0f);
        for (int field = 1; field <= 2; ++field)
            if (fieldRead[field - 1])
                scene.Collect(light.data(), region, field == 1 ? 0 : 1, FieldStart(field), nowMs, Geometry());

        std::vector<double> hot(pixels.size(), 0.0);
        for (const HotPixel& h : hotPixels_)
            if (h.x >= region.x && h.x < region.x + region.width && h.y >= region.y &&
                h.y < region.y + region.height)
                hot[static_cast<std::size_t>(h.y - region.y) * region.width + (h.x - region.x)] += h.aduPerSec;

        std::normal_distribution<double> gauss(0.0, 1.0);
        for (int y = region.y; y < region.y + region.height; ++y) {
            if (!isRead(y)) continue;
            double seconds = (nowMs - FieldStart(FieldOfRow(y))) / 1000.0;
            for (int x = region.x; x < region.x + region.width; ++x) {
                std::size_t i = static_cast<std::size_t>(y - region.y) * region.width + (x - region.x);
                double signal = light[i] + (config_.skyAduPerSec + config_.darkAduPerSec + hot[i]) * seconds;
                double value = config_.biasAdu + signal;
                if (noise_)
                    value += std::sqrt(std::max(0.0, signal) + config_.readNoiseAdu * config_.readNoiseAdu) *
                             gauss(random_);
                pixels[i] = Quantise(value);
            }
        }
    }

    std::uint8_t* at = out;
    for (int r = 0; r < window.height; ++r) {
        int y = window.y + r;
        int source = y < SENSOR_ROWS ? sourceRow(y) : -1;
        for (int c = 0; c < window.width; ++c, at += 2) {
            int x = window.x + c;
            std::uint16_t value = 0;
            if (source >= 0 && x < SENSOR_COLUMNS)
                value = pixels[static_cast<std::size_t>(source - region.y) * region.width + (x - region.x)];
            at[0] = static_cast<std::uint8_t>(value & 0xFF);
            at[1] = static_cast<std::uint8_t>(value >> 8);
        }
    }
    // The reset comes only after every row is computed, and the whole field restarts even when
    // only a window of it was read.
    for (int field = 1; field <= 2; ++field)
        if (fieldRead[field - 1]) fieldStartMs_[field - 1] = nowMs;
}

}  // namespace orvex::sim

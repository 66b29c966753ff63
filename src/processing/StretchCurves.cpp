/*
 * Fills stretchTable with the Contrast menu's curves. Entry i is the output for pixels whose value
 * shifted right by one is i, in the range 0..32767. Each curve computes in double and truncates
 * toward zero. Curves that can pass 32767 go through Capped or an explicit cap.
 */
#include "processing/StretchCurves.h"

#include <cmath>
#include <cstdint>

#include "processing/StretchTable.h"

namespace orvex {
namespace {

// Shared by the Logarithmic and Antilogarithmic curves, so the two are
// inverse to each other.
constexpr double LOG_SCALE = 3151.0;
// At i = 0 the sine's argument is -16384 / 10432, about -1.571, so the entry is near 0. At i =
// 32767 the argument is near +1.571, so the entry is near 32766: one rise from trough to crest
// across the table.
constexpr double SINE_CENTRE = 16384.0;
constexpr double SINE_PERIOD_SCALE = 10432.0;
constexpr double SINE_AMPLITUDE = 16383.0;
constexpr int LEVEL_TO_INDEX = 128;  // 256 counts are 128 table steps

// A value at most 32767, already checked non-negative by the curve.
std::uint16_t Capped(double value) {
    return value >= STRETCH_TABLE_MAX ? STRETCH_TABLE_MAX : static_cast<std::uint16_t>(value);
}

}  // namespace

void BuildInvertTable() {
    // A straight reversal: entry 0 becomes 32767 and entry 32767 becomes 0.
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i) stretchTable[i] = static_cast<std::uint16_t>(STRETCH_TABLE_MAX - i);
}

void BuildLogTable() {
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i) {
        // Using log(i + 1) makes entry 0 equal to 0. The top entry is log(32768) * 3151, about
        // 32761, which is still within the table's range.
        stretchTable[i] = static_cast<std::uint16_t>(std::log(i + 1.0) * LOG_SCALE);
    }
}

void BuildAntilogTable() {
    // At the top, exp(32767 / 3151) - 1 is about 32829, so Capped is needed.
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i) stretchTable[i] = Capped(std::exp(i / LOG_SCALE) - 1.0);
}

void BuildSineTable() {
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i) {
        double value = (std::sin((i - SINE_CENTRE) / SINE_PERIOD_SCALE) + 1.0) * SINE_AMPLITUDE;
        stretchTable[i] = static_cast<std::uint16_t>(value);
    }
}

void BuildPowerTable(double gamma) {
    // The norm scales 32768 to the power gamma back to 32768. For example, with gamma 2 the norm
    // is 1/32768, and i = 16384 gives 8192.
    double norm = 1.0 / std::pow(32768.0, gamma - 1.0);
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i) {
        double value = std::pow(static_cast<double>(i), gamma) * norm;
        stretchTable[i] = value > STRETCH_TABLE_MAX ? STRETCH_TABLE_MAX : static_cast<std::uint16_t>(value);
    }
}

void BuildNonLinearTable(int power) {
    for (int i = 0; i < STRETCH_TABLE_SIZE; ++i) {
        // Entry 0 stays 0, i = 32768 would give 32768, and the slope at 0 is `power`; power 1 is
        // the identity. For example, with power 2, i = 16384 gives 32768 / 1.5, so 21845.
        double value = (power * i) / ((power - 1) * (i / 32768.0) + 1.0);
        stretchTable[i] = static_cast<std::uint16_t>(value);
    }
}

void BuildNormalTable(int black, int white) {
    double scale = 255.0 / (white - black);
    int blackIndex = black * LEVEL_TO_INDEX;
    int whiteIndex = white * LEVEL_TO_INDEX;
    // The top of the ramp reaches about 255 * 128 = 32640. When white's index is below the table
    // maximum, the entries from there on jump to 32767; otherwise the ramp runs to the table's
    // end.
    int rampEnd = whiteIndex < STRETCH_TABLE_MAX ? whiteIndex : STRETCH_TABLE_SIZE;
    for (int i = 0; i < blackIndex; ++i) stretchTable[i] = 0;
    for (int i = blackIndex; i < rampEnd; ++i) stretchTable[i] = Capped((i - blackIndex) * scale);
    for (int i = rampEnd; i < STRETCH_TABLE_SIZE; ++i) stretchTable[i] = STRETCH_TABLE_MAX;
}

void BuildRemoveBackgroundTable(int background) {
    // The black point sits two levels below the background.
    int start = background * LEVEL_TO_INDEX - 256;
    // For example, with background 10, start is 1024 and scale is 255 / 247, about 1.032. The top
    // entry would be about 32771, so Capped holds it at 32767.
    double scale = 255.0 / (257 - background);
    for (int i = 0; i < start; ++i) stretchTable[i] = 0;
    for (int i = start; i < STRETCH_TABLE_SIZE; ++i) stretchTable[i] = Capped((i - start) * scale);
}

}  // namespace orvex

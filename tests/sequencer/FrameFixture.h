#pragma once
// Start-up state for the per-frame processing of a run, with helpers that
// paint frames and write calibration files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/FilesFixture.h"
#include "imaging/ImageStore.h"

namespace orvex::testing {

using Frame = std::vector<std::uint16_t>;  // IMAGE_WORDS words, 512 a row

class FrameFixture : public FilesFixture {
public:
    static Frame Filled(std::uint16_t value) { return Frame(IMAGE_WORDS, value); }

    // A frame whose word (x, y) is `pixel(x, y)`.
    static Frame Painted(const std::function<std::uint16_t(int x, int y)>& pixel) {
        Frame frame(IMAGE_WORDS);
        for (int y = 0; y < IMAGE_ROWS; ++y)
            for (int x = 0; x < IMAGE_STRIDE; ++x) frame[y * IMAGE_STRIDE + x] = pixel(x, y);
        return frame;
    }

    // A 3 x 3 star centred on (x, y): the peak, half of it on the four
    // sides, a quarter on the corners.
    static void AddStar(Frame& frame, int x, int y, std::uint16_t peak) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int shift = (dx != 0) + (dy != 0);
                frame[(y + dy) * IMAGE_STRIDE + x + dx] = static_cast<std::uint16_t>(peak >> shift);
            }
    }

    static void Load(const Frame& frame, std::uint16_t* target) { std::copy(frame.begin(), frame.end(), target); }
    static Frame Copy(const std::uint16_t* source) { return Frame(source, source + IMAGE_WORDS); }
    static std::uint16_t At(const std::uint16_t* frame, int x, int y) { return frame[y * IMAGE_STRIDE + x]; }

    // A raw image file of `rows` rows (256 or 290) holding columns 0..509
    // of `frame`, little-endian.
    static Bytes RawFile(const Frame& frame, int rows) {
        Bytes bytes;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < IMAGE_COLUMNS; ++x) {
                const std::uint16_t word = frame[y * IMAGE_STRIDE + x];
                bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(word >> 8));
            }
        return bytes;
    }

protected:
    void WriteFile(const std::string& programPath, const Bytes& bytes) const { WriteBytes(Mapped(programPath), bytes); }
};

}  // namespace orvex::testing

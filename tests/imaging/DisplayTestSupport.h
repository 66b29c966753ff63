#pragma once
// Small helpers shared by the display pipeline tests.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/ImageStore.h"

namespace orvex::testing {

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | (static_cast<std::uint32_t>(b.at(at + 1)) << 8);
}

inline std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}

inline void PutLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Sets every pixel of full-frame row `y` of mainImage to `value`.
inline void FillMainRow(int y, std::uint16_t value) {
    for (int x = 0; x < IMAGE_STRIDE; ++x) images.mainImage[y * IMAGE_STRIDE + x] = value;
}

// The display value `high` as a 16-bit pixel with a low byte that must not
// show (only the high byte counts).
constexpr std::uint16_t PixelWithHigh(int high) { return static_cast<std::uint16_t>(high * 256 + 0xA5); }

}  // namespace orvex::testing

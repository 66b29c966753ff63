#pragma once
// A colour as the program keeps it: red, green and blue levels of 0..255.

#include <cstdint>

namespace orvex {

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

}  // namespace orvex

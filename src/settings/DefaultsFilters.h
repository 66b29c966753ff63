#pragma once
// The filter wheel part of the Set Program Defaults dialog: the filter
// count and names taken over by "Set Filter Details", and the port shown
// beside "Filter Wheel".

#include <string>

#include "settings/DefaultsNumbers.h"

namespace orvex {

constexpr int FILTER_NAME_CHARS = 8;
constexpr int DEFAULT_FILTER_COUNT = 7;  // what a count outside 1..8 becomes

// "Set Filter Details": the typed count (one outside 1..8, or no whole
// number, becomes 7, without a message) and all eight names, each cut to
// its first 8 characters. Names come as the record keeps them, 8-bit text.
void SetFilterDetails(const TypedText& typed);

// "on Com1" or "on Com2", the filter wheel's port, while the filter wheel
// is on; empty otherwise.
std::string FilterWheelPortText();

}  // namespace orvex

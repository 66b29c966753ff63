#pragma once
// The shared lookup table of the contrast stretches and the step that maps
// mainImage through it (command 888). Entry i is the new value, in units of
// 2 counts, of every pixel whose value shifted right by one bit is i.

#include <array>
#include <cstdint>

namespace orvex {

constexpr int STRETCH_TABLE_SIZE = 32768;
constexpr std::uint16_t STRETCH_TABLE_MAX = 32767;

extern std::array<std::uint16_t, STRETCH_TABLE_SIZE> stretchTable;

// Maps every word of `image` through stretchTable (a labelled image keeps
// rows 0..9), in 16 blocks; `progress`, when not null, is given the bar
// position 0, 16, .. 240 before each block.
void MapImageThroughStretchTable(std::uint16_t* image, void (*progress)(int position));

// Takes the undo copy and maps mainImage through stretchTable (a labelled
// image keeps rows 0..9), with the wait cursor and the progress window
// "CONTRAST STRETCH", then repaints and redisplays.
void ApplyStretchTable();

}  // namespace orvex

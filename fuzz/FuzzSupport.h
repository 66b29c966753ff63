#pragma once
// What every fuzz target shares: the program's start-up state once per
// process, a virtual clock (a wait of the telescope code costs nothing) and
// drive c: in a temporary folder of its own, so that nothing a reader might
// write lands in the user's home.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvex::fuzz {

// Prepares the process on the first call; later calls do nothing.
void StartOnce();

// The file and operand readers tell a file by its exact size (150 to 300 KB)
// and then read all of it. Fed whole files, the fuzzer spent each run copying
// 300 KB into fresh pages and managed under a thousand runs a second. Those
// targets take a compact input instead: its first byte picks one of the
// image file sizes (past the last one, the file is the rest as it stands,
// so wrong sizes are still tried), and the rest is the file's start,
// repeated to fill the size. The buffer is kept between runs.
std::span<const std::uint8_t> FileFromCompactInput(const std::uint8_t* data, std::size_t size);

// The compact input that stands for `file` (which has one of the image file
// sizes): its size's number and its first `keep` bytes. For the seeds.
std::vector<std::uint8_t> CompactInputFor(const std::vector<std::uint8_t>& file, std::size_t keep);

}  // namespace orvex::fuzz

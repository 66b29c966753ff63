#pragma once
// What every fuzz target shares: the program's start-up state once per
// process, a virtual clock (a wait of the telescope code costs nothing) and
// drive c: in a temporary folder of its own, so that nothing a reader might
// write lands in the user's home.

#include <cstddef>
#include <cstdint>

namespace orvex::fuzz {

// Prepares the process on the first call; later calls do nothing.
void StartOnce();

}  // namespace orvex::fuzz

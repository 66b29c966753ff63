#pragma once
// Flags of the exposure sequencer that other subsystems read. The camera
// dialog's "Self-Guide Next Exposure" box sets selfGuidingActive; the
// sequencer clears it when the exposure ends or is cancelled, and the star
// locator reads it (no "nothing found" box, tenths precision).

#include <cstdint>

namespace orvex {

struct SequencerFlags {
    std::int32_t selfGuidingActive = 0;  // the next (or running) exposure self-guides
};

extern SequencerFlags sequencerFlags;

// Back to the start-up values.
void ResetSequencerFlags();

}  // namespace orvex

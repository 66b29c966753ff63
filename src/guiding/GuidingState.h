#pragma once
// The guide star the user picked and the guiding flags other subsystems
// read. The 128 x 128 frame the camera reads for focusing and guiding is
// the camera's (readout.guidingFrameLeft/Top); guiding places it.

#include <cstdint>

namespace orvex {

struct GuidingState {
    std::int32_t starPicked = 0;  // a guide star was picked on the image
    std::int32_t pickedStarX = 0;
    std::int32_t pickedStarY = 0;
    // Set while a guiding loop shows the guiding frame; clicks on the main
    // window are ignored meanwhile.
    std::int32_t guidingFrameActive = 0;
    // The next (or running) exposure self-guides. The camera dialog's
    // "Self-Guide Next Exposure" box sets it; the sequencer clears it when
    // the exposure ends or is cancelled; the star locator reads it (no
    // "nothing found" box, tenths precision).
    std::int32_t selfGuidingActive = 0;
};

extern GuidingState guidingState;

// Back to the start-up values.
void ResetGuidingState();

}  // namespace orvex

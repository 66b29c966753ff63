#pragma once
// The guide star the user picked and the guiding flags other subsystems
// read. The 128 x 128 frame the camera reads for focusing and guiding is
// the camera's (readout.guidingFrameLeft/Top); guiding places it.

#include <cstdint>
#include <string>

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
    // Guiding through the guide camera is running ("Start Guiding" in the
    // guide camera dialog, or a guide-camera-guided exposure).
    std::int32_t externalGuidingActive = 0;
    // The last guiding step did not find the star.
    std::int32_t starLost = 0;
    // The sequencer allows one large correction right after a field swap.
    std::int32_t largeCorrectionAllowed = 0;
    // Where guiding holds the star, in the coordinates of the frames guided
    // on (the guiding frame, or the guide camera's frame), whole pixels plus
    // a tenths digit.
    std::int32_t refX = 0;
    std::int32_t refY = 0;
    std::int32_t refXTenths = 0;
    std::int32_t refYTenths = 0;
    // The last guiding error in thousandths of a pixel, held to the 16-bit
    // range: positive errX when the star lies at a smaller x than the
    // reference, positive errY at a smaller y.
    std::int16_t errX = 0;
    std::int16_t errY = 0;
    // Direction letters of the last RA and Dec corrections: a correction the
    // other way first takes up the gears' backlash.
    char lastRaDirection = 'e';
    char lastDecDirection = 'n';
    // Main-camera guiding ("Start Auto-Guiding") runs; a key or mouse press
    // clears it and sets guidingAborted.
    std::int32_t guidingRunning = 0;
    std::int32_t guidingAborted = 0;
    // The next main-camera guiding frame is the first: it sets the reference.
    std::int32_t firstGuidingFrame = 1;
    // The last pulse lengths of untrained guide-camera guiding, ms ("Slew
    // time x axis", "Slew time y axis").
    std::int16_t slewTimeX = 0;
    std::int16_t slewTimeY = 0;
    // Caption of the guiding windows ("Guiding Info", "Guiding Info -
    // stabilising", ...).
    std::string guidingStatus = "Guiding Info";
    // The guide camera dialog has been used since the program started, and a
    // guide star is selected on its frame.
    std::int32_t guiderAvailable = 0;
    std::int32_t guideStarSelected = 0;
    // The guide star picked on the guide camera's frame (guide-frame pixels).
    std::int32_t selectedStarX = 0;
    std::int32_t selectedStarY = 0;
    // Caption of the guide camera dialog; training shows its steps there.
    std::string guiderDialogCaption = "Auto Guider Camera Control";
    // The telescope set-up ran (ConnectTelescope), and the camera serial
    // port the LX200 commands go to: 0 for Com 1, 1 otherwise
    // (SelectTelescopePort).
    std::int32_t telescopeConnected = 0;
    std::int32_t telescopePort = 0;
};

extern GuidingState guidingState;

// Back to the start-up values.
void ResetGuidingState();

}  // namespace orvex

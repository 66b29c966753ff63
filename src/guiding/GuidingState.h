#pragma once
// What guiding keeps between its steps, in four parts: the star the user
// picked, the flags of the guiding loops, where the corrections hold the
// star (and what the last one did), and the telescope link. Others read
// them freely; every write goes through the functions below, so a search
// for a function's name finds each place that changes a value. The 128 x
// 128 frame the camera reads for focusing and guiding is the camera's
// (readout.guidingFrameLeft/Top); guiding places it.

#include <cstdint>
#include <string>

#include "guiding/StarFix.h"

namespace orvex {

// The guide star the user picked: on the main image, and on the guide
// camera's frame.
struct PickedStar {
    std::int32_t starPicked = 0;  // a guide star was picked on the image
    std::int32_t pickedStarX = 0;
    std::int32_t pickedStarY = 0;
    // A guide star is selected on the guide camera's frame (guide-frame
    // pixels).
    std::int32_t guideStarSelected = 0;
    std::int32_t selectedStarX = 0;
    std::int32_t selectedStarY = 0;
};

// What the guiding loops, the sequencer and the windows tell each other.
struct GuidingLoop {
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
    // The last guide-camera guiding step did not find the star.
    std::int32_t starLost = 0;
    // The sequencer (after a field swap) or dithering allows one large
    // correction: the jump limit is off.
    std::int32_t largeCorrectionAllowed = 0;
    // Main-camera guiding ("Start Auto-Guiding") runs; a key or mouse press
    // clears it and sets guidingAborted.
    std::int32_t guidingRunning = 0;
    std::int32_t guidingAborted = 0;
    // The next main-camera guiding frame is the first: it sets the reference.
    std::int32_t firstGuidingFrame = 1;
    // Caption of the guiding windows ("Guiding Info", "Guiding Info -
    // stabilising", ...).
    std::string guidingStatus = "Guiding Info";
    // The guide camera dialog has been used since the program started.
    std::int32_t guiderAvailable = 0;
    // Caption of the guide camera dialog; training shows its steps there.
    std::string guiderDialogCaption = "Auto Guider Camera Control";
};

// Where guiding holds the star and what the last correction did.
struct GuidingLock {
    // The reference, in the coordinates of the frames guided on (the
    // guiding frame, or the guide camera's frame), whole pixels plus a
    // tenths digit.
    std::int32_t refX = 0;
    std::int32_t refY = 0;
    std::int32_t refXTenths = 0;
    std::int32_t refYTenths = 0;
    // The last guiding error in thousandths of a pixel, held to the 16-bit
    // range: positive errX when the star lies at a smaller x than the
    // reference, positive errY at a smaller y. An untrained correction
    // leaves the amount it corrected (backlash included).
    std::int16_t errX = 0;
    std::int16_t errY = 0;
    // Direction letters of the last RA and Dec corrections: a correction the
    // other way first takes up the gears' backlash.
    char lastRaDirection = 'e';
    char lastDecDirection = 'n';
    // The last pulse lengths of untrained guide-camera guiding, ms ("Slew
    // time x axis", "Slew time y axis").
    std::int16_t slewTimeX = 0;
    std::int16_t slewTimeY = 0;
};

// The telescope set-up ran (ConnectTelescope), and the camera serial port
// the LX200 commands go to: 0 for Com 1, 1 otherwise (SelectTelescopePort).
struct TelescopeLink {
    std::int32_t telescopeConnected = 0;
    std::int32_t telescopePort = 0;
};

extern PickedStar pickedStar;
extern GuidingLoop guidingLoop;
extern GuidingLock guidingLock;
extern TelescopeLink telescopeLink;

// All four back to the start-up values.
void ResetGuidingState();

// The picked star.
void MarkStarPicked(bool picked);
void SetPickedStar(std::int32_t x, std::int32_t y);
void SelectGuideStar(std::int32_t x, std::int32_t y);

// The loop flags.
void SetGuidingFrameActive(bool active);
void SetSelfGuidingActive(bool active);
void SetExternalGuidingActive(bool active);
void SetStarLost(bool lost);
void AllowLargeCorrection(bool allowed);
void SetGuidingRunning(bool running);
void SetGuidingAborted(bool aborted);
void SetFirstGuidingFrame(bool first);
void SetGuidingStatus(const std::string& caption);
void MarkGuiderAvailable();
void SetGuiderDialogCaption(const std::string& caption);

// The lock. SetReference takes the whole position with its tenths; the
// one-axis forms change only that axis's whole pixels.
void SetReference(const LocatedStar& at);
void SetReferenceX(std::int32_t x);
void SetReferenceY(std::int32_t y);
LocatedStar Reference();
// The error the Guiding Info window shows.
void SetGuidingError(std::int16_t errX, std::int16_t errY);
// An axis's gears are now taken up toward `letter` (RA when `ra`).
void SetLastDirection(bool ra, char letter);

// The telescope link.
void SetTelescopeConnected(bool connected);
void SetTelescopePort(std::int32_t port);

}  // namespace orvex

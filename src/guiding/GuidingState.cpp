/*
 * Holds the four records guiding shares between its steps, and the setters through which each
 * field changes. ResetGuidingState replaces every record with a default-constructed one, so the
 * start-up values are those written in the header: firstGuidingFrame 1, directions 'e' and 'n',
 * and the two captions. The bool setters store 0 or 1 into the int32 flags.
 */
#include "guiding/GuidingState.h"

namespace orvex {

PickedStar pickedStar;
GuidingLoop guidingLoop;
GuidingLock guidingLock;
TelescopeLink telescopeLink;

void ResetGuidingState() {
    pickedStar = PickedStar{};
    guidingLoop = GuidingLoop{};
    guidingLock = GuidingLock{};
    telescopeLink = TelescopeLink{};
}

void MarkStarPicked(bool picked) { pickedStar.starPicked = picked; }

void SetPickedStar(std::int32_t x, std::int32_t y) {
    pickedStar.pickedStarX = x;
    pickedStar.pickedStarY = y;
}

// The flag is set to 1 here, and nothing in this file except ResetGuidingState sets it back to 0.
void SelectGuideStar(std::int32_t x, std::int32_t y) {
    pickedStar.guideStarSelected = 1;
    pickedStar.selectedStarX = x;
    pickedStar.selectedStarY = y;
}

void SetGuidingFrameActive(bool active) { guidingLoop.guidingFrameActive = active; }
void SetSelfGuidingActive(bool active) { guidingLoop.selfGuidingActive = active; }
void SetExternalGuidingActive(bool active) { guidingLoop.externalGuidingActive = active; }
void SetStarLost(bool lost) { guidingLoop.starLost = lost; }
void AllowLargeCorrection(bool allowed) { guidingLoop.largeCorrectionAllowed = allowed; }
void SetGuidingRunning(bool running) { guidingLoop.guidingRunning = running; }
void SetGuidingAborted(bool aborted) { guidingLoop.guidingAborted = aborted; }
void SetFirstGuidingFrame(bool first) { guidingLoop.firstGuidingFrame = first; }
void SetGuidingStatus(const std::string& caption) { guidingLoop.guidingStatus = caption; }
void MarkGuiderAvailable() { guidingLoop.guiderAvailable = 1; }
void SetGuiderDialogCaption(const std::string& caption) { guidingLoop.guiderDialogCaption = caption; }

void SetReference(const LocatedStar& at) {
    guidingLock.refX = at.x;
    guidingLock.refY = at.y;
    guidingLock.refXTenths = at.xTenths;
    guidingLock.refYTenths = at.yTenths;
}

// These change only one axis's whole pixels. The tenths from the last SetReference stay, so
// Reference() then returns the new whole value with the old tenths digit.
void SetReferenceX(std::int32_t x) { guidingLock.refX = x; }
void SetReferenceY(std::int32_t y) { guidingLock.refY = y; }

LocatedStar Reference() {
    return {guidingLock.refX, guidingLock.refY, guidingLock.refXTenths, guidingLock.refYTenths};
}

void SetGuidingError(std::int16_t errX, std::int16_t errY) {
    guidingLock.errX = errX;
    guidingLock.errY = errY;
}

// The conditional yields a reference to one of the two members, so one assignment serves both
// axes.
void SetLastDirection(bool ra, char letter) {
    (ra ? guidingLock.lastRaDirection : guidingLock.lastDecDirection) = letter;
}

void SetTelescopeConnected(bool connected) { telescopeLink.telescopeConnected = connected; }
void SetTelescopePort(std::int32_t port) { telescopeLink.telescopePort = port; }

}  // namespace orvex

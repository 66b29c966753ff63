/*
 * Both setters go through SetReference. ReferenceFromStar is only meaningful right after a
 * LocateStar call has filled stars.starX and its tenths.
 */
#include "autoguiding/GuidingReference.h"

#include "base/PointerModes.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "settings/SettingsRecord.h"

namespace orvex {

void ReferenceFromStar() { SetReference({stars.starX, stars.starY, stars.starXTenths, stars.starYTenths}); }

// Zero tenths put the reference exactly on the whole pixel.
void ReferenceAt(int x, int y) { SetReference({x, y, 0, 0}); }

void UseGuideStarRadius() { pointer.starBoxRadius = settings.guideStarMaskRadius; }

}  // namespace orvex

#include "autoguiding/GuidingReference.h"

#include "base/PointerModes.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "settings/SettingsRecord.h"

namespace orvex {

void ReferenceFromStar() {
    guidingState.refX = stars.starX;
    guidingState.refY = stars.starY;
    guidingState.refXTenths = stars.starXTenths;
    guidingState.refYTenths = stars.starYTenths;
}

void ReferenceFromGuideStar() {
    guidingState.refX = stars.guideStarX;
    guidingState.refY = stars.guideStarY;
    guidingState.refXTenths = stars.guideStarXTenths;
    guidingState.refYTenths = stars.guideStarYTenths;
}

void ReferenceAt(int x, int y) {
    guidingState.refX = x;
    guidingState.refY = y;
    guidingState.refXTenths = 0;
    guidingState.refYTenths = 0;
}

void UseGuideStarRadius() { pointer.starBoxRadius = settings.guideStarMaskRadius; }

}  // namespace orvex

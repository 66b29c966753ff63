/*
 * Runs the state side of a main-window paint and packs the results into a MainWindowPaint for the
 * window to draw from.
 */
#include "app/MainWindowPaint.h"

#include "base/PointerModes.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "processing/AnalysisWindows.h"
#include "settings/SettingsRecord.h"

namespace orvex {

MainWindowPaint PrepareMainWindowPaint() {
    MainWindowPaint paint;
    if (TakeRedisplayRequest()) Redisplay();
    if (TakeBackgroundChange()) paint.newBackground = settings.backgroundColour;
    paint.arrowPointer = !AnyPointerModeOn();
    if (pickedStar.starPicked && pointer.pickGuideStarMode) {
        paint.guideStarCross = true;
        paint.crossX = pickedStar.pickedStarX;
        paint.crossY = pickedStar.pickedStarY;
        // Re-arms centring for the next click and resets the centring box to the mask radius, as
        // CmdPickGuideStar does. The following click then snaps to a star again.
        pointer.centreOnClick = 1;
        pointer.starBoxRadius = settings.guideStarMaskRadius;
    }
    BackgroundLevel(images.mainImage.data());
    HistogramCountsChanged();
    return paint;
}

}  // namespace orvex

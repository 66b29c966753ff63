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
    if (display.redisplayPending) {
        display.redisplayPending = 0;
        Redisplay();
    }
    if (display.backgroundChanged) {
        paint.newBackground = settings.backgroundColour;
        display.backgroundChanged = false;
    }
    paint.arrowPointer = !AnyPointerModeOn();
    if (pickedStar.starPicked && pointer.pickGuideStarMode) {
        paint.guideStarCross = true;
        paint.crossX = pickedStar.pickedStarX;
        paint.crossY = pickedStar.pickedStarY;
        pointer.centreOnClick = 1;
        pointer.starBoxRadius = settings.guideStarMaskRadius;
    }
    BackgroundLevel(images.mainImage.data());
    HistogramCountsChanged();
    return paint;
}

}  // namespace orvex

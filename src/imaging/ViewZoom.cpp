/*
 * Holds the current zoom factor and converts positions between window pixels and picture pixels
 * for the zoomed and fitted views; window-to-picture conversions round down, and the reverse ones
 * return a pixel's centre.
 */
#include "imaging/ViewZoom.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orvex {

ViewZoomState viewZoom;

void ResetViewZoom() { viewZoom = ViewZoomState{}; }

// From 1.0 the next step up is 2.0; from 1.5, which is not in the list, it is also 2.0; and from
// 4.0 it stays at 4.0.
double ZoomFactorIn(double factor) {
    for (double step : ZOOM_FACTORS)
        if (step > factor) return step;
    return ZOOM_FACTORS[std::size(ZOOM_FACTORS) - 1];
}

double ZoomFactorOut(double factor) {
    for (auto step = std::rbegin(ZOOM_FACTORS); step != std::rend(ZOOM_FACTORS); ++step)
        if (*step < factor) return *step;
    return ZOOM_FACTORS[0];
}

int PicturePixelAt(int windowPos, int scroll, double factor) {
    return static_cast<int>(std::floor((windowPos + scroll) / factor));
}

int FittedPicturePixelAt(int windowPos, int windowSize, int pictureSize) {
    if (windowSize <= 0) return 0;
    // The product is taken in 64 bits to avoid overflow; e.g. position -1 in a 100-pixel window
    // over 50 picture pixels gives -50/100, which is floored to -1 rather than 0.
    const long long scaled = static_cast<long long>(windowPos) * pictureSize;
    // Floor division for positions left of or above the window too.
    return static_cast<int>(scaled >= 0 ? scaled / windowSize : -((-scaled + windowSize - 1) / windowSize));
}

int WindowPosOfPixel(int picturePos, int scroll, double factor) {
    return static_cast<int>(std::floor((picturePos + 0.5) * factor)) - scroll;
}

int FittedWindowPosOfPixel(int picturePos, int windowSize, int pictureSize) {
    if (pictureSize <= 0) return 0;
    return static_cast<int>(std::floor((picturePos + 0.5) * windowSize / pictureSize));
}

int LargestWholeZoom(int availableWidth, int availableHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    return std::max(1, std::min(availableWidth / pictureWidth, availableHeight / pictureHeight));
}

}  // namespace orvex

#pragma once
// The main window's zoom: the picture drawn at half size, 1:1, 2x or 4x with
// scroll bars, or stretched to the window ("Fit to window",
// display.fitToWindow). Whatever the zoom, a click or a pointer move reaches
// the program in picture pixels: these rules turn a window position into a
// picture pixel and back.

namespace orvex {

// The zoom factors in order; 1 is the program's own 1:1 view.
constexpr double ZOOM_FACTORS[] = {0.5, 1.0, 2.0, 4.0};

struct ViewZoomState {
    double factor = 1.0;  // used while display.fitToWindow is off
};

extern ViewZoomState viewZoom;

void ResetViewZoom();

// The next factor up or down from `factor`, staying at the ends.
double ZoomFactorIn(double factor);
double ZoomFactorOut(double factor);

// The picture pixel under window position `windowPos` along one axis: with
// the picture scrolled by `scroll` window pixels at `factor`, or (fit) with
// `pictureSize` pixels spread over `windowSize`. Rounds down, so every
// window pixel lies in exactly one picture pixel.
int PicturePixelAt(int windowPos, int scroll, double factor);
int FittedPicturePixelAt(int windowPos, int windowSize, int pictureSize);

// The window position of the centre of picture pixel `picturePos`: the
// inverse of the two above (for the marks drawn over the picture).
int WindowPosOfPixel(int picturePos, int scroll, double factor);
int FittedWindowPosOfPixel(int picturePos, int windowSize, int pictureSize);

// The largest whole zoom (1 at the least) at which a picture of
// pictureWidth x pictureHeight fits in availableWidth x availableHeight.
int LargestWholeZoom(int availableWidth, int availableHeight, int pictureWidth, int pictureHeight);

}  // namespace orvex

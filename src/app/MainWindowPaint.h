#pragma once
// What a paint of the main window changes in the program's state, and what
// the window is to draw with it. The window makes this one call before it
// draws and draws only from its answer and the picture it holds.

#include <optional>

#include "imaging/Rgb.h"

namespace orvex {

struct MainWindowPaint {
    std::optional<Rgb> newBackground;  // the colour changed: paint with a brush of this one
    bool arrowPointer = false;         // no pointer mode is on: the pointer is the arrow again
    bool guideStarCross = false;       // the picked guide star's cross, centred on (crossX, crossY)
    int crossX = 0;
    int crossY = 0;
};

// On every paint of the main window: a pending redisplay runs first (and
// is no longer pending); a changed background colour is handed over once;
// while the pick-guide-star mode shows a picked star, the next click is
// centred on a star within the mask radius; the background level and the
// histogram window's counts are taken again from mainImage.
MainWindowPaint PrepareMainWindowPaint();

}  // namespace orvex

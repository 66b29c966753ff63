#pragma once
// The main camera's guide rates and backlash as its corrections use them.
//
// The settings file keeps whole numbers only: a mount that moves the star
// 2.9 pixels a second trains as 2, and every correction would then run half
// as long again as it should. Train Auto-Guiding therefore also keeps what
// it measured to a tenth of a pixel (in the guiding preferences file), and
// the corrections use those values while the settings still hold the whole
// numbers that training wrote beside them. A value the user has changed
// since (in Set Program Defaults) is used as it stands.

#include "guiding/GuiderTraining.h"

namespace orvex {

struct MainCameraAxes {
    double raPixelsPerSec = 1.0;
    double decPixelsPerSec = 1.0;
    double raBacklash = 0.0;  // pixels
    double decBacklash = 0.0;
};

// A measured rate below this (the star hardly moved) is not used: the
// whole-number setting, at least 1, stands.
constexpr double SLOWEST_MEASURED_RATE = 0.1;

// Keeps what a completed training measured, beside the whole numbers it
// has just written into the settings, and saves the guiding preferences.
void RememberMainTraining(const MainTrainingMeasured& measured);

// The values the next main camera correction uses.
MainCameraAxes MainCameraAxesInUse();

}  // namespace orvex

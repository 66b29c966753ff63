#pragma once
// What the guide camera dialog ("Auto Guider Camera Control") keeps while
// the program runs: the exposure limits, the continuous exposures' stop
// request, the star selection, the dark frame, the pointer readout and how
// the dialog was closed. The guide star itself (guideStarSelected,
// selectedStarX/Y) is in pickedStar, the exposure and calibration in
// guideCamera, the trained values in `trained`.

#include <cstdint>
#include <string>

namespace orvex {

struct GuideCameraDialogState {
    std::int32_t guiderExposureMax = 10;  // limits of guideCamera.guiderExposureValue
    std::int32_t guiderExposureMin = 1;
    std::int32_t stopRequested = 1;       // ends the continuous exposures ("Stop")
    std::int32_t guiderRunning = 0;       // the continuous exposures run
    std::int32_t selectingGuideStar = 0;  // the next click on the frame picks the star
    std::int32_t guideFrameFresh = 0;     // a frame has been taken: the dialog draws it
    std::int32_t guiderDarkTaken = 0;
    std::string guiderDarkText;           // "%2d" value and unit of the dark frame
    std::int32_t onePausePerFrame = 0;    // "1 Sec Pause"
    std::int32_t cursorX = 0, cursorY = 0, cursorValue = 0;  // under the pointer
    std::int32_t goToMainCamera = 0;         // closed with "Go to Main Camera"
    std::int32_t startGuidingRequested = 0;  // closed with "Start Guiding"
    std::string useDefaultLabel = "Use Default";  // the label of button 833
};

extern GuideCameraDialogState guideCameraDialogState;

// Back to the start-up values.
void ResetGuideCameraDialogState();

}  // namespace orvex

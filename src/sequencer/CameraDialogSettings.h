#pragma once
// What the camera dialog sets up for the next exposures. These values live
// while the program runs (none is saved in the settings file) and keep
// their values from one opening of the dialog to the next, except
// numberOfExposures, which the camera command sets back to 1 each time.
// The main exposure itself is camera/ExposureSettings.h (exposure), the
// self-guiding frames camera/ReadoutState.h (readout), the self-guide box
// guiding/GuidingState.h (guidingLoop.selfGuidingActive).

#include <cstdint>

namespace orvex {

constexpr std::int32_t EXPOSURE_MIN_VALUE = 1;
constexpr std::int32_t MAX_EXPOSURES = 99;
constexpr std::int32_t MAX_DELAY_BETWEEN_MINUTES = 20;

struct CameraDialogSettings {
    // Largest value the exposure arrows reach in the current unit
    // (500 'q', 500 'h', 100 't', 300 's', 90 'm').
    std::int32_t exposureMaxValue = 300;
    std::int32_t numberOfExposures = 1;      // "No of Exposures", 1..99
    std::int32_t continuousMode = 0;         // "Continuous Mode"
    std::int32_t delayBeforeExposure = 0;    // "Delay before exposure": 10 s countdown
    std::int32_t delayBetweenExposures = 0;  // minutes, 0..20
    std::int32_t averageExposures = 0;       // merge: divide each frame by the series length
    std::int32_t alternativeSlewMethod = 0;  // merge by profiles instead of by the star
    std::int32_t autoRemoveDark = 0;
    std::int32_t autoApplyFlat = 0;
    std::int32_t autoSaveImage = 0;
    std::int32_t toggleGuideFrame = 0;       // half-time field swap while self-guiding
    std::int32_t matchingDark = 0;           // "Take matching Darkframe"
    std::int32_t guideFramesNeeded = 0;      // guiding frames a matching dark must take
    std::int32_t guideCameraGuiding = 0;     // set by "AutoGuide"
    std::int32_t pauseFocusExposures = 0;    // focus mode asks before each frame
    std::int32_t gotoGuiderRequested = 0;    // set by "Goto Guider"
    std::int32_t autoStartControlDialog = 0; // shown and toggled; nothing else reads it
    // The first "Self-Guide Next Exposure" or "Take matching Darkframe" click
    // of the program's run has selected the telescope port.
    std::int32_t selfGuideReady = 0;
};

extern CameraDialogSettings cameraDialog;

// Back to the start-up values.
void ResetCameraDialogSettings();

}  // namespace orvex

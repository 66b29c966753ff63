/*
 * Defines the single shared camera dialog settings and restores their start-up defaults.
 */
#include "sequencer/CameraDialogSettings.h"

namespace orvex {

CameraDialogSettings cameraDialog;

// Assigning a fresh struct brings back each default, e.g. numberOfExposures 1.
void ResetCameraDialogSettings() { cameraDialog = CameraDialogSettings{}; }

}  // namespace orvex

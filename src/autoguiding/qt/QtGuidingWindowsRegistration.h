#pragma once
// The Qt windows of guiding, installed for the guiding logic to open,
// refresh and close.

#include "autoguiding/qt/GuideCameraGuidingWindow.h"
#include "autoguiding/qt/GuidingInfoWindow.h"

class QWidget;

namespace orvex {

// Installs the Guiding Info and AutoGuider Camera Guiding windows; both
// appear beside `owner` (the main frame).
void RegisterGuidingWindows(QWidget* owner);

// The installed windows (tests and tools look at their dialogs).
GuidingInfoDialogWindow& InstalledGuidingInfoWindow();
GuideCameraGuidingDialogWindow& InstalledGuideCameraGuidingWindow();

}  // namespace orvex

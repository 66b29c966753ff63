#include "autoguiding/qt/QtGuidingWindowsRegistration.h"

#include "autoguiding/GuidingWindows.h"
#include "autoguiding/qt/GuidingAssistantWindow.h"
#include "autoguiding/qt/GuidingGraphWindow.h"

namespace orvex {

// The windows live for the whole run, as guiding may open them at any time.
GuidingInfoDialogWindow& InstalledGuidingInfoWindow() {
    static GuidingInfoDialogWindow window;
    return window;
}

GuideCameraGuidingDialogWindow& InstalledGuideCameraGuidingWindow() {
    static GuideCameraGuidingDialogWindow window;
    return window;
}

void RegisterGuidingWindows(QWidget* owner) {
    InstalledGuidingInfoWindow().SetOwner(owner);
    InstalledGuideCameraGuidingWindow().SetOwner(owner);
    SetGuidingInfoWindow(&InstalledGuidingInfoWindow());
    SetGuideCameraGuidingWindow(&InstalledGuideCameraGuidingWindow());
    RegisterGuidingGraphWindow(owner);
    RegisterGuidingAssistantWindow(owner);
}

}  // namespace orvex

/*
 * Both checks stop at the first missing condition, show one message for it and return a
 * GuidingResult. The main-camera check also tries to connect the telescope and judges it by the
 * connected flag read afterwards.
 */
#include "autoguiding/GuidingChecks.h"

#include "base/Messages.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeDrive.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Any value of settings.telescopeGuiding other than 'n' counts as a drive chosen.
bool DriveChosen() { return settings.telescopeGuiding != 'n'; }

}  // namespace

GuidingResult CheckMainCameraGuiding() {
    if (!DriveChosen() || !usbLink.cameraFound || !pickedStar.starPicked) {
        ShowMessage(MessageCode::NoImageOrStar);
        return GuidingResult::PreconditionFailed;
    }
    // The connection is attempted before it is tested, so a telescope not yet connected can still
    // pass.
    ConnectTelescope();
    if (!telescopeLink.telescopeConnected) {
        ShowMessage(MessageCode::TelescopeCommunicationFailed);
        return GuidingResult::NoTelescope;
    }
    return GuidingResult::Ok;
}

// Unlike the main-camera check, this one never connects the telescope.
GuidingResult CheckGuideCameraGuiding() {
    if (!DriveChosen() || !usbLink.cameraFound) {
        ShowMessage(MessageCode::TelescopeInterfaceNotSet);
        return GuidingResult::PreconditionFailed;
    }
    if (!pickedStar.guideStarSelected) {
        ShowMessage(MessageCode::NoImageOrStar);
        return GuidingResult::PreconditionFailed;
    }
    return GuidingResult::Ok;
}

}  // namespace orvex

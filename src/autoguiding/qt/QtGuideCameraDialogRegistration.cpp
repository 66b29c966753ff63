/*
 * Gives registerModal a runner for DialogId::GuideCamera that ignores the request and maps
 * Accepted to Ok and any other result to Cancel, then routes the camera interface command and the
 * goto-guider hook to OpenGuideCameraDialog.
 */
#include "autoguiding/qt/QtGuideCameraDialogRegistration.h"

#include <QDialog>

#include "autoguiding/GuideCameraDialogRules.h"
#include "autoguiding/qt/GuideCameraDialog.h"
#include "base/Commands.h"
#include "sequencer/CameraCommand.h"

namespace orvex {

void RegisterGuideCameraDialog(const std::function<void(DialogId, GuideCameraModalRunner)>& registerModal) {
    registerModal(DialogId::GuideCamera, [](QWidget* owner, const ModalRequest&) {
        return RunGuideCameraDialog(owner) == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
    });
    RegisterCommand(CM_GUIDE_CAMERA_INTERFACE, OpenGuideCameraDialog);
    SetGotoGuiderHook(OpenGuideCameraDialog);
}

}  // namespace orvex

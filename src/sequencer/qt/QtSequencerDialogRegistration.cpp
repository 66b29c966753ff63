#include "sequencer/qt/QtSequencerDialogRegistration.h"

#include <QApplication>

#include "sequencer/qt/CameraDialog.h"

namespace orvex {

void RegisterSequencerDialogs(const std::function<void(DialogId, SequencerModalRunner)>& registerModal) {
    // Over the main window, centred on it.
    registerModal(DialogId::CameraControl, [](QWidget* owner, const ModalRequest&) { return RunCameraDialog(owner); });
    // The focus mode runs inside the camera dialog: its pause belongs to
    // that dialog, the modal window in front.
    registerModal(DialogId::FocusPause, [](QWidget* owner, const ModalRequest&) {
        QWidget* front = QApplication::activeModalWidget();
        return RunFocusPauseDialog(front ? front : owner);
    });
}

}  // namespace orvex

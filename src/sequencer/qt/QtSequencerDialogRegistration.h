#pragma once
// The camera command's modal dialogs: the camera control dialog
// (DialogId::CameraControl) and the focus pause dialog
// (DialogId::FocusPause). Called where the other dialogs are registered,
// after the main window exists.

#include <functional>

#include "platform/ModalRequest.h"

class QWidget;

namespace orvex {

// Shows one modal dialog over `owner` and says how it was closed.
using SequencerModalRunner = std::function<DialogResult(QWidget* owner, const ModalRequest& request)>;

// Hands each dialog's runner to `registerModal` (the Qt Ui's RegisterModal).
void RegisterSequencerDialogs(const std::function<void(DialogId, SequencerModalRunner)>& registerModal);

}  // namespace orvex

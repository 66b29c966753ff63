#pragma once
// The guide camera dialog (DialogId::GuideCamera), handed to the Qt Ui's
// modal runners at start-up, and the AutoGuider Camera Interface command
// that opens it.

#include <functional>

#include "platform/ModalRequest.h"

class QWidget;

namespace orvex {

using GuideCameraModalRunner = std::function<DialogResult(QWidget* owner, const ModalRequest& request)>;

void RegisterGuideCameraDialog(const std::function<void(DialogId, GuideCameraModalRunner)>& registerModal);

}  // namespace orvex

#include "autoguiding/GuideCameraDialogState.h"

namespace orvex {

GuideCameraDialogState guideCameraDialog;

void ResetGuideCameraDialogState() { guideCameraDialog = GuideCameraDialogState{}; }

}  // namespace orvex

/*
 * Holds the one dialog state and restores its start-up values.
 */
#include "autoguiding/GuideCameraDialogState.h"

namespace orvex {

GuideCameraDialogState guideCameraDialogState;

void ResetGuideCameraDialogState() { guideCameraDialogState = GuideCameraDialogState{}; }

}  // namespace orvex

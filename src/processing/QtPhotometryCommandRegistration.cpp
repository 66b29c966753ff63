/*
 * Builds the PHOTOMETRY dialog on first use, hands it to the photometry logic and registers
 * command 14 for it.
 */
#include "processing/QtPhotometryCommandRegistration.h"

#include "app/Commands.h"
#include "processing/Photometry.h"
#include "processing/PhotometryDialog.h"

namespace orvex {

PhotometryDialogWindow& PhotometryWindow() {
    static PhotometryDialogWindow window;
    return window;
}

void RegisterPhotometryCommands() {
    SetPhotometryWindow(&PhotometryWindow());
    RegisterCommand(CM_PHOTOMETRY, CmdPhotometry);
}

}  // namespace orvex

/*
 * Installs the single PHOTOMETRY window, a function static kept until exit, and registers the
 * photometry command.
 */
#include "processing/qt/QtPhotometryCommandRegistration.h"

#include "app/Commands.h"
#include "processing/Photometry.h"
#include "processing/qt/PhotometryDialog.h"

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

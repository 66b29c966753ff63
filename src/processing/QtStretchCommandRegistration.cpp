/*
 * Registers the three stretch commands that open a dialog. Each lambda asks for the active window
 * only when the command runs, and passes that window to the command.
 */
#include "processing/QtStretchCommandRegistration.h"

#include <QApplication>

#include "app/Commands.h"
#include "processing/NonLinearDialog.h"
#include "processing/PowerDialog.h"
#include "processing/StretchDialog.h"

namespace orvex {

void RegisterStretchDialogCommands() {
    RegisterCommand(CM_NORMAL_STRETCH, [] { CmdNormalStretch(QApplication::activeWindow()); });
    RegisterCommand(CM_POWER_LAW_STRETCH, [] { CmdPowerLawStretch(QApplication::activeWindow()); });
    RegisterCommand(CM_NON_LINEAR_STRETCH, [] { CmdNonLinearStretch(QApplication::activeWindow()); });
}

}  // namespace orvex

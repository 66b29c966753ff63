/*
 * Registers the three stretch commands; each opens its modal dialog over the window that is active
 * when the command runs.
 */
#include "processing/qt/QtStretchCommandRegistration.h"

#include <QApplication>

#include "app/Commands.h"
#include "processing/qt/NonLinearDialog.h"
#include "processing/qt/PowerDialog.h"
#include "processing/qt/StretchDialog.h"

namespace orvex {

void RegisterStretchDialogCommands() {
    RegisterCommand(CM_NORMAL_STRETCH, [] { CmdNormalStretch(QApplication::activeWindow()); });
    RegisterCommand(CM_POWER_LAW_STRETCH, [] { CmdPowerLawStretch(QApplication::activeWindow()); });
    RegisterCommand(CM_NON_LINEAR_STRETCH, [] { CmdNonLinearStretch(QApplication::activeWindow()); });
}

}  // namespace orvex

/*
 * Binds CM_LABEL to RunLabelCommand, whose dialog is a modal TLabelDialog over the active window
 * that counts as accepted on OK, and binds CM_SAVE_TIFF to CmdSaveAsTiff.
 */
#include "files/qt/QtFileCommandRegistration.h"

#include <QApplication>

#include "app/Commands.h"
#include "files/LabelCommand.h"
#include "files/qt/LabelDialog.h"
#include "files/TiffWriter.h"

namespace orvex {

void RegisterLabelAndTiffCommands() {
    RegisterCommand(CM_LABEL, [] {
        RunLabelCommand([] {
            TLabelDialog dialog(QApplication::activeWindow());
            return dialog.exec() == QDialog::Accepted;
        });
    });
    RegisterCommand(CM_SAVE_TIFF, CmdSaveAsTiff);
}

}  // namespace orvex

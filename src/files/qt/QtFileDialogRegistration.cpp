/*
 * Binds CM_LABEL to RunLabelCommand, showing a modal TLabelDialog over the active window and
 * reporting whether OK accepted it.
 */
#include "files/qt/QtFileDialogRegistration.h"

#include <QApplication>

#include "base/Commands.h"
#include "files/LabelCommand.h"
#include "files/qt/LabelDialog.h"

namespace orvex {

void RegisterFileDialogs() {
    RegisterCommand(CM_LABEL, [] {
        RunLabelCommand([] {
            TLabelDialog dialog(QApplication::activeWindow());
            return dialog.exec() == QDialog::Accepted;
        });
    });
}

}  // namespace orvex

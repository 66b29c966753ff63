/*
 * Registers Unsharp masking and Median Filter. Each gives the filter logic a callback that runs
 * its modal dialog over the active window and reports whether OK closed it.
 */
#include "processing/qt/QtFilterCommandRegistration.h"

#include <QApplication>

#include "app/Commands.h"
#include "processing/FilterCommands.h"
#include "processing/qt/MedianDialog.h"
#include "processing/qt/UnsharpDialog.h"

namespace orvex {

void RegisterFilterDialogCommands() {
    RegisterCommand(CM_UNSHARP_MASK, [] {
        CmdUnsharpMask([] {
            TUnsharpDialog dialog(QApplication::activeWindow());
            // The dialog is destroyed when the callback returns.
            return dialog.exec() == QDialog::Accepted;
        });
    });
    RegisterCommand(CM_MEDIAN_FILTER, [] {
        CmdMedianFilter([] {
            TMedianDialog dialog(QApplication::activeWindow());
            return dialog.exec() == QDialog::Accepted;
        });
    });
}

}  // namespace orvex

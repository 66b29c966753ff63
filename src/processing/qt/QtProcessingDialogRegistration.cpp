/*
 * Does in one call what the separate registration files do. It installs the merge, PHOTOMETRY and
 * analysis windows that the processing logic opens, and registers the stretch and filter dialog
 * commands. Each window is a function static, made on first use and kept until exit, so the
 * pointers given to the logic stay valid. Each registered command builds its dialog only when it
 * runs, parented to the window active at that moment.
 */
#include "processing/qt/QtProcessingDialogRegistration.h"

#include <QApplication>

#include "base/Commands.h"
#include "base/qt/QtModelessWindow.h"
#include "processing/AnalysisWindows.h"
#include "processing/FilterCommands.h"
#include "processing/Merge.h"
#include "processing/Photometry.h"
#include "processing/RowProfile.h"
#include "processing/qt/HistogramDialog.h"
#include "processing/qt/MedianDialog.h"
#include "processing/qt/NonLinearDialog.h"
#include "processing/qt/Plot3dDialog.h"
#include "processing/qt/PowerDialog.h"
#include "processing/qt/RowProfileDialog.h"
#include "processing/qt/StretchDialog.h"
#include "processing/qt/UnsharpDialog.h"

namespace orvex {
namespace {

// The windows live for the whole run, as the logic may ask for them at any
// time.
void InstallAnalysisWindows() {
    static QtModelessWindow<THistDialog> histogramWindow;
    static QtModelessWindow<T3DDialog> plot3dWindow;
    static QtModelessWindow<TRowDialog> rowProfileWindow;
    SetHistogramWindow(&histogramWindow);
    SetPlot3dWindow(&plot3dWindow);
    SetRowProfileWindow(&rowProfileWindow);
}

void RegisterStretchDialogs() {
    // The owner is looked up each time the command runs, not once at registration.
    RegisterCommand(CM_NORMAL_STRETCH, [] { CmdNormalStretch(QApplication::activeWindow()); });
    RegisterCommand(CM_POWER_LAW_STRETCH, [] { CmdPowerLawStretch(QApplication::activeWindow()); });
    RegisterCommand(CM_NON_LINEAR_STRETCH, [] { CmdNonLinearStretch(QApplication::activeWindow()); });
}

void RegisterFilterDialogs() {
    RegisterCommand(CM_UNSHARP_MASK, [] {
        CmdUnsharpMask([] {
            TUnsharpDialog dialog(QApplication::activeWindow());
            // Only the answer leaves the callback; the dialog is gone once it returns.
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

}  // namespace

MergeDialogWindow& InstalledMergeWindow() {
    static MergeDialogWindow window;
    return window;
}

PhotometryDialogWindow& PhotometryWindow() {
    static PhotometryDialogWindow window;
    return window;
}

void RegisterProcessingDialogs(QWidget* owner) {
    // The owner is set before the window is handed to the logic, so the merge window already has
    // it when it is first opened.
    InstalledMergeWindow().SetOwner(owner);
    SetMergeWindow(&InstalledMergeWindow());
    SetPhotometryWindow(&PhotometryWindow());
    InstallAnalysisWindows();
    RegisterStretchDialogs();
    RegisterFilterDialogs();
}

}  // namespace orvex

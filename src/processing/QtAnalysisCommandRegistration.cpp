#include "processing/QtAnalysisCommandRegistration.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include "app/QtWindowPlacement.h"
#include "app/Commands.h"
#include "app/ModelessWindow.h"
#include "processing/AnalysisWindows.h"
#include "processing/HistogramDialog.h"
#include "processing/Plot3dDialog.h"
#include "processing/RowProfileDialog.h"

namespace orvex {
namespace {

// The main frame owns the analysis windows, so they stay above it and go
// with it.
QWidget* MainFrame() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window)) return window;
    }
    return QApplication::activeWindow();
}

// A dialog created when the logic opens its window and deleted when the
// logic closes it.
template <class Dialog>
class QtAnalysisWindow final : public ModelessWindow {
public:
    void Open() override {
        if (!dialog_) {
            dialog_ = new Dialog(MainFrame());
            PlaceBesideOwner(dialog_);
        }
        dialog_->show();
        dialog_->raise();
    }
    void Refresh() override {
        if (!dialog_) return;
        if constexpr (requires(Dialog& d) { d.Refresh(); }) dialog_->Refresh();
        else dialog_->update();
    }
    void Close() override {
        if (!dialog_) return;
        dialog_->hide();
        dialog_->deleteLater();  // Close may run inside one of the dialog's own handlers
        dialog_.clear();
    }

private:
    QPointer<Dialog> dialog_;
};

}  // namespace

void RegisterAnalysisCommands() {
    static QtAnalysisWindow<THistDialog> histogramWindow;
    static QtAnalysisWindow<T3DDialog> plot3dWindow;
    static QtAnalysisWindow<TRowDialog> rowProfileWindow;
    SetHistogramWindow(&histogramWindow);
    SetPlot3dWindow(&plot3dWindow);
    SetRowProfileWindow(&rowProfileWindow);
    RegisterCommand(CM_HISTOGRAM, CmdHistogram);
    RegisterCommand(CM_INTENSITY_PLOT_3D, CmdIntensityPlot3d);
    RegisterCommand(CM_ROW_PLOT, CmdRowPlot);
}

}  // namespace orvex

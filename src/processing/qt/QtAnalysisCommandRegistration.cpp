/*
 * Installs one lasting window each for the histogram, the 3-D plot and the row profile, then
 * registers the commands that use them.
 */
#include "processing/qt/QtAnalysisCommandRegistration.h"

#include "app/Commands.h"
#include "base/qt/QtModelessWindow.h"
#include "processing/AnalysisWindows.h"
#include "processing/qt/HistogramDialog.h"
#include "processing/qt/Plot3dDialog.h"
#include "processing/qt/RowProfileDialog.h"

namespace orvex {

void RegisterAnalysisCommands() {
    // These are function statics, made on the first call and kept until exit, so the pointers
    // handed to the logic stay valid.
    static QtModelessWindow<THistDialog> histogramWindow;
    static QtModelessWindow<T3DDialog> plot3dWindow;
    static QtModelessWindow<TRowDialog> rowProfileWindow;
    SetHistogramWindow(&histogramWindow);
    SetPlot3dWindow(&plot3dWindow);
    SetRowProfileWindow(&rowProfileWindow);
    RegisterCommand(CM_HISTOGRAM, CmdHistogram);
    RegisterCommand(CM_INTENSITY_PLOT_3D, CmdIntensityPlot3d);
    RegisterCommand(CM_ROW_PLOT, CmdRowPlot);
}

}  // namespace orvex

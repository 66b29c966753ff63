/*
 * Gives the histogram, 3-D plot and row profile logic their Qt windows, then registers the three
 * commands. The windows are function-local statics: they are built on the first call and live
 * until the program exits, and the logic keeps only pointers to them.
 */
#include "processing/QtAnalysisCommandRegistration.h"

#include "app/Commands.h"
#include "app/QtModelessWindow.h"
#include "processing/AnalysisWindows.h"
#include "processing/HistogramDialog.h"
#include "processing/Plot3dDialog.h"
#include "processing/RowProfileDialog.h"

namespace orvex {

void RegisterAnalysisCommands() {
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

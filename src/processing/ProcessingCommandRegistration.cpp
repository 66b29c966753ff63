/*
 * Binds each logic-only processing command id to its handler in the command table.
 * RegisterProcessingCommands is the single entry point and calls the stretch, filter, merging and
 * analysis groups in that order.
 */
#include "processing/ProcessingCommandRegistration.h"

#include "base/Commands.h"
#include "processing/AnalysisWindows.h"
#include "processing/CalibrationCommands.h"
#include "processing/FilterCommands.h"
#include "processing/Merge.h"
#include "processing/Photometry.h"
#include "processing/RowProfile.h"
#include "processing/StretchCommands.h"

namespace orvex {
namespace {

void RegisterMergingCommands() {
    RegisterCommand(CM_SUBTRACT_IMAGE, CmdSubtractImage);
    RegisterCommand(CM_APPLY_FLAT_FIELD, CmdApplyFlatField);
    RegisterCommand(CM_MERGE, CmdMerge);
    RegisterCommand(CM_AVERAGE_WITH_FILE, CmdAverageWithFile);
}

void RegisterAnalysisCommands() {
    // Photometry is registered in this group alongside the histogram, the 3-D plot and the row
    // plot.
    RegisterCommand(CM_PHOTOMETRY, CmdPhotometry);
    RegisterCommand(CM_HISTOGRAM, CmdHistogram);
    RegisterCommand(CM_INTENSITY_PLOT_3D, CmdIntensityPlot3d);
    RegisterCommand(CM_ROW_PLOT, CmdRowPlot);
}

}  // namespace

void RegisterProcessingCommands() {
    RegisterStretchCommands();
    RegisterFilterCommands();
    RegisterMergingCommands();
    RegisterAnalysisCommands();
}

}  // namespace orvex

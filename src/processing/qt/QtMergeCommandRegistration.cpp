#include "processing/qt/QtMergeCommandRegistration.h"

#include "app/Commands.h"
#include "processing/CalibrationCommands.h"
#include "processing/Merge.h"
#include "processing/qt/MergeDialog.h"

namespace orvex {

MergeDialogWindow& InstalledMergeWindow() {
    // Lives for the whole run, as the logic may ask for it at any time.
    static MergeDialogWindow window;
    return window;
}

void RegisterMergeCommands(QWidget* owner) {
    InstalledMergeWindow().SetOwner(owner);
    SetMergeWindow(&InstalledMergeWindow());
    RegisterCommand(CM_SUBTRACT_IMAGE, CmdSubtractImage);
    RegisterCommand(CM_APPLY_FLAT_FIELD, CmdApplyFlatField);
    RegisterCommand(CM_MERGE, CmdMerge);
    RegisterCommand(CM_AVERAGE_WITH_FILE, CmdAverageWithFile);
}

}  // namespace orvex

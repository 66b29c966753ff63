/*
 * Binds each file command id to its handler, so a command chosen in the window runs the handler
 * named beside it.
 */
#include "files/FileCommandRegistration.h"

#include "base/Commands.h"
#include "files/FileCommands.h"
#include "files/FitsCommands.h"
#include "files/TiffWriter.h"

namespace orvex {

void RegisterFileCommands() {
    RegisterCommand(CM_OPEN, CmdOpen);
    RegisterCommand(CM_SAVE, CmdSave);
    RegisterCommand(CM_SAVE_FITS, CmdSaveAsFits);
    // QuickSaveAsFits returns a result that must be used; the lambda drops it, giving the
    // no-argument, no-result form the other handlers have.
    RegisterCommand(CM_QUICK_SAVE_FITS, [] { static_cast<void>(QuickSaveAsFits()); });
    RegisterCommand(CM_SAVE_TIFF, CmdSaveAsTiff);
    RegisterCommand(CM_DELETE_FILE, CmdDeleteFile);
    RegisterCommand(CM_SELECT_DARK_FRAME, CmdSelectDarkFrame);
    RegisterCommand(CM_SELECT_AUTO_FLAT, CmdSelectAutoFlat);
    RegisterCommand(CM_EDIT_AUTOSAVE_FITS_TEXT, CmdLoadEditAutoSaveFitsText);
    RegisterCommand(CM_FITS_DETAILS, CmdShowEditFitsDetails);
    RegisterCommand(CM_PROCESSING_HISTORY, ShowProcessingHistory);
}

}  // namespace orvex

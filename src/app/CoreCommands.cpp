// The commands whose work is all program logic. Window-bound commands (Exit,
// Copy, the Stretch Display dialog) are registered by the main window.

#include "app/Commands.h"
#include "app/PointerInteraction.h"
#include "files/FileCommands.h"
#include "files/FitsCommands.h"
#include "imaging/ImageCommands.h"
#include "imaging/ViewCommands.h"

namespace orvex {

// Fills the command table with the handlers of the view, image and file modules. Each call ties
// one command id to one handler.
void RegisterCoreCommands() {
    RegisterCommand(CM_UNDO, CmdUndo);
    RegisterCommand(CM_MIRROR, CmdMirror);
    RegisterCommand(CM_FIT_TO_WINDOW, CmdFitToWindow);
    RegisterCommand(CM_VYRA7_GEOMETRY, CmdVyra7Geometry);
    RegisterCommand(CM_FALSE_COLOUR, CmdFalseColour);
    RegisterCommand(CM_AUTO_CONTRAST, CmdAutoContrast);
    // These three ids share one handler, so the Use and No tool buttons and the plain toggle
    // command all run the same code.
    RegisterCommand(CM_USE_DISPLAY_STRETCH, CmdToggleDisplayStretch);
    RegisterCommand(CM_NO_DISPLAY_STRETCH, CmdToggleDisplayStretch);
    RegisterCommand(CM_TOGGLE_DISPLAY_STRETCH, CmdToggleDisplayStretch);
    RegisterCommand(CM_REFRESH_DISPLAY, CmdRefreshDisplay);
    RegisterCommand(CM_PICK_GUIDE_STAR, CmdPickGuideStar);
    RegisterCommand(CM_FOCUS_FRAME_CENTRE, CmdFocusFrameCentre);
    RegisterCommand(CM_DEFAULT_FOCUS_FRAME_CENTRE, CmdDefaultFocusFrameCentre);

    RegisterCommand(CM_OPEN, CmdOpen);
    RegisterCommand(CM_SAVE, CmdSave);
    RegisterCommand(CM_SAVE_FITS, CmdSaveAsFits);
    // A handler here takes and returns nothing, so the result of QuickSaveAsFits is discarded.
    // This command does not act on a failed quick save.
    RegisterCommand(CM_QUICK_SAVE_FITS, [] { static_cast<void>(QuickSaveAsFits()); });
    RegisterCommand(CM_DELETE_FILE, CmdDeleteFile);
    RegisterCommand(CM_SELECT_DARK_FRAME, CmdSelectDarkFrame);
    RegisterCommand(CM_SELECT_AUTO_FLAT, CmdSelectAutoFlat);
    RegisterCommand(CM_EDIT_AUTOSAVE_FITS_TEXT, CmdLoadEditAutoSaveFitsText);
    RegisterCommand(CM_FITS_DETAILS, CmdShowEditFitsDetails);
    RegisterCommand(CM_PROCESSING_HISTORY, ShowProcessingHistory);
}

}  // namespace orvex

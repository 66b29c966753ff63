#pragma once
// The modal dialogs the program's logic opens, named by id: the logic asks
// the Ui to run one (Ui::RunModal) and reads the dialog's results from the
// state the dialog edits. A new dialog adds its id here and registers its
// runner with the Qt Ui; the scripted Ui answers it from its script.

#include <string>
#include <utility>

namespace orvex {

enum class DialogId {
    DeleteFile,   // "DELETE FILE DIALOG": "Delete this file?" over the path in `text`
    FitsDetails,  // "FITS DETAILS": edits the FITS fields of settings and fitsFields;
                  // on Continue (Ok) it has read every control back
    CameraControl,  // "ORVEX_K7  -  Camera Control Interface": Ok for "Take Photo" and
                    // "AutoGuide", Cancel for "Cancel", "Goto Guider" and closing
    FocusPause,     // the focus mode's pause between frames: Ok takes the next frame
    GuideCamera,    // "Auto Guider Camera Control": how it closed is in guideCameraDialogState
};

struct ModalRequest {
    ModalRequest(DialogId dialog, std::string shown = {}) : id(dialog), text(std::move(shown)) {}

    DialogId id;
    std::string text;  // what the dialog shows besides its own texts; "" for none

    bool operator==(const ModalRequest&) const = default;
};

// Ok for OK/Continue; Cancel for every other way out (Cancel, Abort,
// closing the window, no dialog to show).
enum class DialogResult { Ok, Cancel };

}  // namespace orvex

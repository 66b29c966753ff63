/*
 * Runs the Label dialog and applies its check boxes to labelState; these handlers keep
 * labelUseFitsDate on only while labelAutoDate is on.
 */
#include "files/LabelCommand.h"

#include "base/Messages.h"
#include "files/FitsFields.h"
#include "files/Label.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"

namespace orvex {

void RunLabelCommand(const LabelDialogRunner& editLabel) {
    // Cleared before the dialog, so it opens empty; a cancel returns with the image untouched and
    // nothing redisplayed.
    labelState.labelText.clear();
    if (!editLabel()) return;
    DrawLabel(labelState.labelAutoDate, labelState.labelText, images.mainImage.data());
    Redisplay();
}

void LabelAutoDateClicked() {
    if (labelState.labelAutoDate) {
        labelState.labelAutoDate = false;
        labelState.labelUseFitsDate = false;
    } else {
        labelState.labelAutoDate = true;
    }
}

void LabelUseFitsDateClicked() {
    if (labelState.labelUseFitsDate) {
        labelState.labelUseFitsDate = false;
    } else if (fitsFields.fitsDateObs.size() < LABEL_FITS_DATE_MIN_CHARS) {
        ShowMessage(MessageCode::FreeText, "Sorry, FITs date not set");
    } else {
        labelState.labelUseFitsDate = true;
        labelState.labelAutoDate = true;
    }
}

}  // namespace orvex

#include "files/FitsCommands.h"

#include <cstdio>

#include "base/Messages.h"
#include "files/AutoSave.h"
#include "files/FitsFields.h"
#include "imaging/ProcessingHistory.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"

namespace orvex {

AutoSaveResult QuickSaveAsFits() {
    const AutoSaveResult result = AutoSaveFits(images.mainImage.data());
    if (result == AutoSaveResult::WriteFailed) ShowMessage(MessageCode::QuickSaveFailed);
    return result;
}

void PrepareSaveAsFits() {
    fitsFields.fitsEightBit = false;
    if (fitsFields.fitsDateObs.size() >= FITS_DATE_CHARS) return;
    CalendarTime today = ProgramClock().LocalTime();
    char text[32];
    std::snprintf(text, sizeof text, "20%02d-%02d-%02d", today.year % 100, today.month, today.day);
    fitsFields.fitsDateObs = text;
}

void ShowProcessingHistory() { ShowMessage(MessageCode::FreeText, ProcessingHistoryText()); }

}  // namespace orvex

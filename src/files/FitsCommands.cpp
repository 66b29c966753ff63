#include "files/FitsCommands.h"

#include <cstdio>
#include <filesystem>

#include "base/Messages.h"
#include "files/AutoSave.h"
#include "files/FitsFields.h"
#include "files/StatusText.h"
#include "imaging/ProcessingHistory.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "settings/SettingsRecord.h"

namespace orvex {

AutoSaveResult QuickSaveAsFits() {
    const AutoSaveResult result = AutoSaveFits(images.mainImage.data());
    if (result == AutoSaveResult::WriteFailed) {
        ShowMessage(MessageCode::QuickSaveFailed);
        return result;
    }
    // A settings copy that failed is said, or the next start would count
    // from an older number (no file is replaced all the same).
    if (result == AutoSaveResult::SettingsCopyFailed) ShowMessage(MessageCode::IniSaveFailed);
    // The file is written: say where, since the name was chosen without
    // asking.
    const std::string path = AutoSaveFilePath(settings.lastNum);
    ShowStatusText("Saved " + std::filesystem::path(path).filename().string() + " in " + ParentFolder(path));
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

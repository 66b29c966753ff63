/*
 * Runs the file commands through the window's file dialog and keeps the user's choices between
 * them in fileChoices: the last folder, the last opened title, the filter offered first, and the
 * dark, flat and delete paths. Open and save follow one rule: the caption and fileChoices change
 * only after a file was really read or written. SaveWithDialog serves Save and Save as FITS here,
 * picking filter and extension by mode and handing the write to the given writer or, for raw, to
 * WriteRawImage. The FITS commands run the FITS details dialog first.
 */
#include "files/FileCommands.h"

#include <cctype>

#include "base/Messages.h"
#include "files/FitsCommands.h"
#include "files/FitsFields.h"
#include "files/FitsWriter.h"
#include "files/ImageFileReader.h"
#include "files/RawImageFile.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/FileSystem.h"
#include "platform/Ui.h"
#include "settings/SettingsFile.h"

namespace orvex {

FileChoices fileChoices;

void ResetFileChoices() { fileChoices = FileChoices{}; }

namespace {

// A title with a '~' counts as raw, any other as FILE_KIND_OTHER; for example "M42~1.RAW" gives
// FILE_KIND_RAW, which the next dialog preselects as its filter.
std::int32_t KindOfTitle(const std::string& title) {
    return title.find('~') != std::string::npos ? FILE_KIND_RAW : FILE_KIND_OTHER;
}

std::string FolderOf(const std::string& path) {
    return ParentFolder(path);
}

}  // namespace

// Opens at the last folder with the last kind's filter preselected; an accepted choice updates
// only fileKind, and recording the path is left to the caller.
FileDialogResult ChooseExistingFile(const char* filter, const std::string& initialName) {
    FileDialogOptions options;
    options.filter = filter;
    options.filterIndex = fileChoices.fileKind;
    options.initialName = initialName;
    options.initialDirectory = fileChoices.lastDirectory;
    FileDialogResult chosen = ui().FileDialog(options);
    if (chosen.accepted) fileChoices.fileKind = KindOfTitle(chosen.title);
    return chosen;
}

namespace {

// The wait cursor shows for the length of the write; fitsEightBit is passed on to WriteFits
// unchanged.
FileWriteResult WriteFitsOfMainImage(const std::string& path) {
    WaitCursor wait;
    return WriteFits(path, images.mainImage.data(), fitsFields.fitsEightBit);
}

}  // namespace

namespace {
// Called by CmdOpen after a file is chosen and before it is read; while null, nothing runs.
BeforeFileOpenedHook beforeFileOpened = nullptr;
}  // namespace

std::string UpperCaseTitle(const std::string& title) {
    std::string upper = title;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

void SetBeforeFileOpenedHook(BeforeFileOpenedHook hook) { beforeFileOpened = hook; }

void CmdOpen() {
    FileDialogResult chosen = ChooseExistingFile(OPEN_FILTER, fileChoices.lastOpenedTitle);
    if (!chosen.accepted) return;
    if (beforeFileOpened) beforeFileOpened();
    // The caption shows the title in upper case, as it always has; the file
    // is opened, and offered next time, by its real name, since names here
    // are case-sensitive.
    if (ReadImageFile(chosen.path, UpperCaseTitle(chosen.title)) != ImageOpenResult::Opened) return;
    fileChoices.lastOpenedTitle = chosen.title;
    fileChoices.lastDirectory = FolderOf(chosen.path);
}

void SaveWithDialog(SaveMode mode, ImageWriter writer) {
    FileDialogOptions options;
    options.save = true;
    options.initialDirectory = fileChoices.lastDirectory;
    switch (mode) {
        case SaveMode::Raw: options.filter = SAVE_FILTER; break;
        case SaveMode::Fits:
            options.filter = FITS_FILTER;
            options.defaultExtension = "FIT";
            options.initialName = "*.FIT";
            break;
        case SaveMode::Tiff:
            options.filter = TIFF_FILTER;
            options.defaultExtension = "TIF";
            options.initialName = "*.TIF";
            break;
    }
    FileDialogResult chosen = ui().FileDialog(options);
    if (!chosen.accepted) return;

    // A FITS save is recorded as FILE_KIND_FITS whatever its title; the other modes go by the '~'
    // rule of KindOfTitle.
    fileChoices.fileKind = mode == SaveMode::Fits ? FILE_KIND_FITS : KindOfTitle(chosen.title);
    bool saved = false;
    // Raw mode, or a call without a writer, falls back to WriteRawImage; only a writer's failure
    // is reported here, as FileCreateFailed.
    if (mode == SaveMode::Raw || writer == nullptr) {
        saved = WriteRawImage(chosen.path) == RawWriteResult::Ok;  // it reports its own failures
    } else if (writer(chosen.path) == FileWriteResult::Failed) {
        ShowMessage(MessageCode::FileCreateFailed);
    } else {
        saved = true;
    }
    // A failed save names nothing: the caption and the next dialog's folder
    // stay with the last file that was really written or read.
    if (!saved) return;
    SetCurrentFileName(UpperCaseTitle(chosen.title));
    fileChoices.lastDirectory = FolderOf(chosen.path);
}

void CmdSave() { SaveWithDialog(SaveMode::Raw); }

// A cancelled details dialog ends the command before any file dialog opens.
void CmdSaveAsFits() {
    PrepareSaveAsFits();
    if (ui().RunModal({DialogId::FitsDetails}) != DialogResult::Ok) return;
    SaveWithDialog(SaveMode::Fits, WriteFitsOfMainImage);
}

void CmdDeleteFile() {
    FileDialogResult chosen = ChooseExistingFile(CHOOSE_FILTER, {});
    if (!chosen.accepted) return;
    // Recorded before the confirmation, so it stays set even when the user cancels.
    fileChoices.deletePath = chosen.path;
    if (ui().RunModal({DialogId::DeleteFile, chosen.path}) != DialogResult::Ok) return;
    // Only a file is deleted, never a folder; no message either way.
    RemoveFile(chosen.path);
}

void CmdSelectDarkFrame() {
    FileDialogResult chosen = ChooseExistingFile(CHOOSE_FILTER, {});
    if (chosen.accepted) fileChoices.darkFramePath = chosen.path;
}

void CmdSelectAutoFlat() {
    FileDialogResult chosen = ChooseExistingFile(CHOOSE_FILTER, {});
    if (chosen.accepted) fileChoices.flatFramePath = chosen.path;
}

void CmdLoadEditAutoSaveFitsText() {
    if (ReadSettings(SETTINGS_FILE) != SettingsResult::Ok) {
        ShowMessage(MessageCode::IniLoadDefaultsSet);
        // A failure here shows when the edited fields are saved below.
        static_cast<void>(WriteSettings(SETTINGS_FILE));
    }
    // Cleared before the details dialog opens, and edits are written back to the settings file
    // only when it closes with Ok.
    fitsFields.fitsEightBit = false;
    if (ui().RunModal({DialogId::FitsDetails}) != DialogResult::Ok) return;
    if (WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::IniSaveFailed);
}

// The dialog's result is not used: nothing is saved afterwards, whichever way it closes.
void CmdShowEditFitsDetails() { ui().RunModal({DialogId::FitsDetails}); }

}  // namespace orvex

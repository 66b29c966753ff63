#include "files/FileCommands.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/Messages.h"
#include "app/PointerState.h"
#include "files/FileMessages.h"
#include "files/FitsCommands.h"
#include "files/FitsFields.h"
#include "files/FitsWriter.h"
#include "files/ImageFileReader.h"
#include "files/RawImageFile.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"
#include "processing/Merge.h"
#include "settings/SettingsFile.h"

namespace orvex {

FileChoices fileChoices;

void ResetFileChoices() { fileChoices = FileChoices{}; }

namespace {

std::int32_t KindOfTitle(const std::string& title) {
    return title.find('~') != std::string::npos ? FILE_KIND_RAW : FILE_KIND_OTHER;
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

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

int WriteFitsOfMainImage(const std::string& path) {
    WaitCursor wait;
    return WriteFits(path, images.mainImage.data(), fitsFields.fitsEightBit);
}

}  // namespace

std::string UpperCaseTitle(const std::string& title) {
    std::string upper = title;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

void CmdOpen() {
    FileDialogResult chosen = ChooseExistingFile(OPEN_FILTER, fileChoices.lastOpenedTitle);
    if (!chosen.accepted) return;
    fileChoices.lastOpenedTitle = UpperCaseTitle(chosen.title);
    fileChoices.lastDirectory = FolderOf(chosen.path);
    // A merge keeps the image shown now as its base before this one loads.
    if (pointer.mergeMode) MergeFileOpened();
    // The caption shows the title in upper case, as it always has; the file
    // itself is opened by its real name, since names here are case-sensitive.
    ReadImageFile(chosen.path, fileChoices.lastOpenedTitle);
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

    SetCurrentFileName(UpperCaseTitle(chosen.title));
    fileChoices.fileKind = mode == SaveMode::Fits ? FILE_KIND_FITS : KindOfTitle(chosen.title);
    if (mode == SaveMode::Raw || writer == nullptr) {
        WriteRawImage(chosen.path);  // reports its own failures
    } else if (writer(chosen.path) == 1) {
        ShowMessage(file_messages::WRITER_FAILED);
    }
    fileChoices.lastDirectory = FolderOf(chosen.path);
}

void CmdSave() { SaveWithDialog(SaveMode::Raw); }

void CmdSaveAsFits() {
    PrepareSaveAsFits();
    if (ui().RunModal({DialogId::FitsDetails}) != DialogResult::Ok) return;
    SaveWithDialog(SaveMode::Fits, WriteFitsOfMainImage);
}

void CmdDeleteFile() {
    FileDialogResult chosen = ChooseExistingFile(CHOOSE_FILTER, {});
    if (!chosen.accepted) return;
    fileChoices.deletePath = chosen.path;
    if (ui().RunModal({DialogId::DeleteFile, chosen.path}) != DialogResult::Ok) return;
    // Only a file is deleted, never a folder; no message either way.
    std::error_code ec;
    if (std::filesystem::is_regular_file(chosen.path, ec)) std::filesystem::remove(chosen.path, ec);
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
    if (ReadSettings(SETTINGS_FILE) != SETTINGS_OK) {
        ShowMessage(file_messages::INI_DEFAULTS_SET);
        WriteSettings(SETTINGS_FILE);
    }
    fitsFields.fitsEightBit = false;
    if (ui().RunModal({DialogId::FitsDetails}) != DialogResult::Ok) return;
    if (WriteSettings(SETTINGS_FILE) != SETTINGS_OK) ShowMessage(file_messages::INI_SAVE_FAILED);
}

void CmdShowEditFitsDetails() { ui().RunModal({DialogId::FitsDetails}); }

}  // namespace orvex

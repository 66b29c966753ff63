#pragma once
// The File menu commands that choose files through the common file dialogs:
// Open, Save (and the save half of Save as FITS and Save as Tiff), Delete
// File, Select Dark Frame and Select Auto-Flat File, and the two FITS text
// commands that go through the FITS details dialog.

#include <cstdint>
#include <string>

#include "files/FitsWriter.h"
#include "platform/Ui.h"

namespace orvex {

// Filters of the file dialogs ("label|pattern|..."): raw image files are
// named with a leading '~' by convention.
constexpr const char* OPEN_FILTER = "Kestrova (~*.)|~*.*|FITS files|*.FIT|All Files|*.*|";
constexpr const char* CHOOSE_FILTER = "Kestrova (~*.)|~*.*|FITS files|*.FIT|All Files(*.*)|*.*|";
constexpr const char* SAVE_FILTER = "Kestrova (~*.)|~*.*|FITs files|*.FIT|All Files(*.*)|*.*|";
constexpr const char* TIFF_FILTER = "Tiff file (*.TIF)|*.TIF|All Files(*.*)|*.*|";
constexpr const char* FITS_FILTER = "FITS file (*.FIT)|*.FIT|All Files(*.*)|*.*|";

// fileKind values: the filter the next file dialog opens with.
constexpr std::int32_t FILE_KIND_RAW = 1;
constexpr std::int32_t FILE_KIND_FITS = 2;
constexpr std::int32_t FILE_KIND_OTHER = 3;

struct FileChoices {
    std::int32_t fileKind = FILE_KIND_OTHER;
    std::string lastOpenedTitle;  // as named on disk, offered by the next Open
    std::string lastDirectory;    // folder of the last file opened or saved successfully
    std::string darkFramePath;    // subtracted automatically by the sequencer
    std::string flatFramePath;    // divided automatically by the sequencer
    std::string deletePath;       // the file chosen for deletion
};

extern FileChoices fileChoices;
void ResetFileChoices();

enum class SaveMode { Raw, Fits, Tiff };

// Writes mainImage to `path` for a save mode that has its own writer
// (FITS, TIFF); returns 0 or 1 (1 shows message 22).
using ImageWriter = FileWriteResult (*)(const std::string& path);

// Called by File Open once a file is chosen, before it loads: the merge
// keeps the image shown now as its base. Layers above the files install it.
using BeforeFileOpenedHook = void (*)();
void SetBeforeFileOpenedHook(BeforeFileOpenedHook hook);

void CmdOpen();              // 24332
void CmdSave();              // 24333
void CmdSaveAsFits();        // 24335: FITS details dialog, then save
void CmdDeleteFile();        // 13
void CmdSelectDarkFrame();   // 104
void CmdSelectAutoFlat();    // 122
void CmdLoadEditAutoSaveFitsText();  // 19
void CmdShowEditFitsDetails();       // 20

// The Save command in a mode: dialog, caption, fileKind, writer.
// `writer` is used for the FITS and TIFF modes.
void SaveWithDialog(SaveMode mode, ImageWriter writer = nullptr);

// Shows the open dialog with `filter` at filter fileKind, in the folder of
// the last file; on OK fileKind follows the chosen title (raw when it holds
// '~', else other). Used by every command that picks an existing file.
FileDialogResult ChooseExistingFile(const char* filter, const std::string& initialName = {});

// The title in upper case, as the caption and the next Open show it.
std::string UpperCaseTitle(const std::string& title);

}  // namespace orvex

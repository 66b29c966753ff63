#pragma once
// "Set Directory" of the defaults dialog: takes the typed auto-save folder
// over into the settings record (autoSaveDirName and autoSaveDirectory)
// once the folder exists or has been created.
//
// The names the user may type, and what they stand for here:
// - ""                 the default folder "c:\AUTOSAVE" (autoSaveDirName
//                      becomes empty);
// - "c:\..." or "c:..." a folder under the program's folder (DriveRoot()),
//                      kept as typed: the FITS auto-save maps it;
// - "\..."             the same folder of drive c:, kept as "c:\...";
// - "/..."             a folder of this system, kept as typed;
// - "~" or "~/..."     a folder under the user's home, kept as the full path;
// - anything else      a folder relative to the current folder, kept as the
//                      full path so that it does not move when the current
//                      folder changes ('\' separates folders as '/' does).
// Another drive letter ("d:\...") has no place on this system and is refused.

#include <cstddef>
#include <string>

namespace orvex {

// What the settings file keeps of autoSaveDirName. The "Dir Name" edit takes
// as much, so that a stored name is always shown whole and, taken over
// again, names the same folder.
constexpr std::size_t DIR_NAME_CHARS = 99;

enum class [[nodiscard]] AutoSaveDirResult {
    Ok = 0,
    NoSuchDrive = 1,  // a drive letter other than c:
    Unusable = 2,     // neither a usable folder nor creatable
    TooLong = 3,      // the name to keep exceeds 99 characters
};

// Makes the folder named by `typed` the auto-save directory. The folder is
// created, with any missing parents, when it does not exist; it must be a
// folder the program can enter and write in. On any failure a message box
// (caption "ORVEX_K7") says why and both record fields stay as they were.
// The current folder of the process is never changed.
AutoSaveDirResult SetAutoSaveDirectory(const std::string& typed);

// The folder used now, as the user knows it: autoSaveDirName, or
// autoSaveDirectory when the name is empty.
std::string CurrentAutoSaveDirectory();

}  // namespace orvex

#pragma once
// The program names its files the way it always has, as "c:\..." paths
// ("c:\autosave\orvex_k7.ini", "c:\orvex_k7.bmp"). Drive c: stands for one
// fixed folder, by default ~/ORVEX_K7. Folder and file names under it match
// without regard to case, as they did on the original system, so
// "c:\autosave" and "c:\AUTOSAVE" are one folder.

#include <string>
#include <string_view>

namespace orvex {

// The user's home folder ("" when the system does not say).
std::string HomeFolder();

// The folder that drive c: stands for.
const std::string& DriveRoot();
// Points drive c: somewhere else (tests use a temporary folder).
void SetDriveRoot(const std::string& folder);

// Maps a program path to a path on this system:
// - "c:\..." or "c:/..." (either case) lies under DriveRoot(); each part that
//   already exists under another case is used as it exists;
// - any other drive letter ("d:\...") has no place here: returns "";
// - anything else is a path of this system and is returned as given.
std::string MapPath(std::string_view programPath);

// True when `programPath` names another drive than c:.
bool IsForeignDrive(std::string_view programPath);

// A folder name the settings hold, as a program path: a relative name
// ("M42", "nights\M42") lies on drive c: ("c:\M42"), under DriveRoot() as
// every file of the program does, never under the process's current
// folder. "c:\...", other drive letters, absolute paths of this system and
// "" are returned as given.
std::string AnchorRelativeFolder(std::string_view folder);

}  // namespace orvex

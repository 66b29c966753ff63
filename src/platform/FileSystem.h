#pragma once
// Folders and files of this system as the program's logic needs them. Every
// path here is a path of this system (program paths go through MapPath
// first). None of these throws or reports; each answers false or "" when the
// system says no.

#include <string>

namespace orvex {

// True when something is there, a dangling link included.
bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsFolder(const std::string& path);
// True when the program may create, rename and remove files in `folder`.
bool IsWritableFolder(const std::string& folder);

// Makes one folder; true only when it was made just now.
bool CreateFolder(const std::string& folder);
// Makes a folder and any missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& folder);
// Removes a regular file; true when it was removed.
bool RemoveFile(const std::string& path);

// `folder` and `name` joined with this system's separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of `path` ("" when it has none).
std::string ParentFolder(const std::string& path);
// `path` with "." and ".." parts resolved as text.
std::string NormalPath(const std::string& path);
// The process's current folder ("" when it cannot be had).
std::string CurrentFolder();

}  // namespace orvex

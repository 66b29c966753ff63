/*
 * Maps the program's drive-letter paths onto a folder of this system. The folder drive c: stands
 * for is held in one function-local static, computed from HOME on first use and replaced by
 * SetDriveRoot. MapPath walks a path's parts below that folder one by one and matches each against
 * what already exists on disk, ignoring case, so the result depends on the folders present when it
 * runs.
 */
#include "platform/Paths.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace orvex {
namespace {

std::string DefaultRoot() {
    const std::string home = HomeFolder();
    // With HOME unset or empty the root becomes "./ORVEX_K7", which then lies under the process's
    // current folder.
    return (home.empty() ? std::string(".") : home) + "/ORVEX_K7";
}

std::string& Root() {
    static std::string root = DefaultRoot();
    return root;
}

bool HasDriveLetter(std::string_view p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The name under `folder` that matches `part` ignoring case, preferring an
// exact match; `part` itself when nothing matches.
std::string ExistingName(const fs::path& folder, const std::string& part) {
    // A name that exists exactly as given wins at once. Otherwise the first entry that matches
    // ignoring case is used, in whatever order the directory yields them. A folder that is missing
    // or unreadable leaves `part` unchanged.
    std::error_code ec;
    if (fs::exists(folder / part, ec)) return part;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, part)) return name;
    }
    return part;
}

}  // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}

const std::string& DriveRoot() { return Root(); }

void SetDriveRoot(const std::string& folder) { Root() = folder; }

bool IsForeignDrive(std::string_view programPath) {
    return HasDriveLetter(programPath) && std::tolower(static_cast<unsigned char>(programPath[0])) != 'c';
}

std::string AnchorRelativeFolder(std::string_view folder) {
    if (folder.empty() || HasDriveLetter(folder) || folder.front() == '/') return std::string(folder);
    return "c:\\" + std::string(folder);
}

// Example: with root /home/u/ORVEX_K7 and an existing folder Autosave,
// "C:\autosave\..\AUTOSAVE\x.ini" becomes /home/u/ORVEX_K7/Autosave/x.ini. Empty and "." parts are
// skipped, and a ".." at the root is ignored.
std::string MapPath(std::string_view programPath) {
    if (!HasDriveLetter(programPath)) return std::string(programPath);
    if (IsForeignDrive(programPath)) return "";

    fs::path mapped = Root();
    std::string part;
    auto flush = [&] {
        if (part.empty() || part == ".") { part.clear(); return; }
        if (part == "..") {
            // Never climb above the drive's folder.
            if (mapped != fs::path(Root())) mapped = mapped.parent_path();
        } else {
            mapped /= ExistingName(mapped, part);
        }
        part.clear();
    };
    for (char c : programPath.substr(2)) {
        if (c == '\\' || c == '/') flush();
        else part += c;
    }
    flush();
    return mapped.string();
}

}  // namespace orvex

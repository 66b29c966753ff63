/*
 * Wraps std::filesystem and POSIX access using the error_code overloads, so no call throws and
 * each failure becomes false or an empty string.
 */
#include "platform/FileSystem.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace orvex {
namespace fs = std::filesystem;

bool PathExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link counts as present; on an error the
    // status reads as not found.
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsWritableFolder(const std::string& folder) {
    // Creating, renaming and removing entries needs both write and search permission on the
    // folder.
    return IsFolder(folder) && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CreateFolder(const std::string& folder) {
    std::error_code ec;
    return fs::create_directory(folder, ec);
}

bool CreateFolders(const std::string& folder) {
    std::error_code ec;
    // The result is ignored because create_directories answers false for a folder that already
    // exists; the check below decides.
    fs::create_directories(folder, ec);
    return IsFolder(folder);
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    // Only regular files are removed; a folder or missing path gives false untouched.
    return IsRegularFile(path) && fs::remove(path, ec);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

std::string ParentFolder(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string NormalPath(const std::string& path) { return fs::path(path).lexically_normal().string(); }

std::string CurrentFolder() {
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    return ec ? std::string() : current.string();
}

}  // namespace orvex

/*
 * Appends text with POSIX open and write, retrying interrupted writes and continuing after partial
 * ones until every byte is written.
 */
#include "platform/AppendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orvex {

bool AppendToFile(const std::string& path, std::string_view text) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // A zero-byte write counts as a failure, so the loop cannot spin forever.
        if (written <= 0) {
            ok = false;
            break;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return close(fd) == 0 && ok;
}

}  // namespace orvex

#include "platform/DeviceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace orvex {

namespace {

struct HeldLock {
    int fd = -1;
    int count = 0;
};

// The locks this process holds, by node path.
std::map<std::string, HeldLock>& heldLocks() {
    static std::map<std::string, HeldLock> locks;
    return locks;
}

std::string LockPath(const std::string& nodePath) { return nodePath + ".lock"; }

// "name (process pid)", the holder's line in the lock file.
std::string ThisProcess() {
    char text[128];
    std::snprintf(text, sizeof text, "%s (process %ld)", program_invocation_short_name, static_cast<long>(getpid()));
    return text;
}

}  // namespace

LockResult TakeDeviceLock(const std::string& nodePath) {
    auto held = heldLocks().find(nodePath);
    if (held != heldLocks().end()) {
        ++held->second.count;
        return LockResult::Ok;
    }
    int fd = open(LockPath(nodePath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Another user's lock file: it locks all the same, but names nobody.
    if (fd < 0) fd = open(LockPath(nodePath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LockResult::Unlockable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? LockResult::InUse : LockResult::Unlockable;
    }
    // The name is for whoever comes second; the lock holds without it.
    const std::string holder = ThisProcess() + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, holder.data(), holder.size(), 0) < 0) {
        // A full disk leaves the holder unnamed; the lock stands.
    }
    heldLocks()[nodePath] = HeldLock{fd, 1};
    return LockResult::Ok;
}

void ReleaseDeviceLock(const std::string& nodePath) {
    auto held = heldLocks().find(nodePath);
    if (held == heldLocks().end() || --held->second.count > 0) return;
    // The holder's name goes first, so that nobody is named after the lock
    // is gone; closing the file lets go of the lock.
    if (ftruncate(held->second.fd, 0) != 0) {
        // A stale name is harmless: it is shown only while the lock is held.
    }
    close(held->second.fd);
    heldLocks().erase(held);
}

std::string DeviceLockHolder(const std::string& nodePath) {
    std::FILE* file = std::fopen(LockPath(nodePath).c_str(), "re");
    if (!file) return {};
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) return {};
    std::string holder = line;
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
    return holder;
}

}  // namespace orvex

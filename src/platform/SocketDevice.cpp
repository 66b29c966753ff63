/*
 * Implements Device over a folder of Unix sockets and character devices. OpenInterfaceSet
 * snapshots the node names into fixed slots, and GetInterface turns a slot into a path. Open stats
 * that path, takes its lock and connects, remembering each locked path by handle until Close.
 * Transfers loop over WaitReady and send or read until all n bytes have moved or the deadline
 * passes; failures land in lastError_.
 */
#include "platform/SocketDevice.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Clock.h"
#include "platform/DeviceLock.h"
#include "platform/TransferWait.h"

namespace orvex {

namespace {

// The ways a socket tells that the peer of an open connection has gone: the
// daemon closed it with a request unread or before it took the connection
// up (ECONNRESET), writes after it left (EPIPE), a connection no longer
// there (ENOTCONN, ECONNREFUSED). Which one comes depends on timing, so the
// program sees every one of them as the device gone (ENODEV).
int AsGoneDevice(int error) {
    switch (error) {
        case ECONNRESET:
        case EPIPE:
        case ENOTCONN:
        case ECONNREFUSED:
            return ENODEV;
        default:
            return error;
    }
}

}  // namespace

std::string DeviceFolder() {
    const char* chosen = std::getenv(DEVICE_FOLDER_VARIABLE);
    return chosen != nullptr && *chosen != '\0' ? chosen : DEVICE_FOLDER;
}

SocketDevice::SocketDevice(std::string folder, int timeoutMs)
    : folder_(std::move(folder)), timeoutMs_(timeoutMs) {}

SocketDevice::~SocketDevice() = default;

DeviceResult SocketDevice::Fail(int error) {
    lastError_ = error;
    return DeviceResult::Failed;
}

DeviceResult SocketDevice::OpenInterfaceSet() {
    // Cleared first, so a folder that cannot be opened leaves an empty set behind the failure.
    nameCount_ = 0;
    DIR* dir = opendir(folder_.c_str());
    if (!dir) {
        if (errno == ENOENT) return DeviceResult::Ok;  // no folder: no devices
        return Fail(errno);
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // stat follows links, so a link to a socket counts. An entry removed between readdir and
        // stat is skipped.
        if (stat((folder_ + "/" + name).c_str(), &info) != 0) continue;
        if (S_ISSOCK(info.st_mode) || S_ISCHR(info.st_mode)) names.push_back(name);
    }
    closedir(dir);
    // Sorting makes slot numbers independent of readdir's order; the cap then keeps the first
    // names.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (nameCount_ == DEVICE_INTERFACE_SLOTS) break;
        names_[nameCount_++] = name;
    }
    return DeviceResult::Ok;
}

InterfaceLookup SocketDevice::GetInterface(int index, std::string& path) {
    if (index < 0 || index >= nameCount_) return InterfaceLookup::Absent;
    std::string full = folder_ + "/" + names_[index];
    if (full.size() > DEVICE_PATH_LIMIT) {
        lastError_ = ENAMETOOLONG;
        return InterfaceLookup::PathFailed;
    }
    path = full;
    return InterfaceLookup::Present;
}

void SocketDevice::CloseInterfaceSet() { nameCount_ = 0; }

DeviceHandle SocketDevice::Open(const std::string& path) {
    struct stat info {};
    // stat tells a character device from a socket and reports a missing node (ENOENT) before any
    // lock is taken.
    if (stat(path.c_str(), &info) != 0) {
        lastError_ = errno;
        return INVALID_DEVICE;
    }
    // One process at a time: the program or the INDI driver. A node beside
    // which no lock file can be made is opened unlocked.
    const LockResult lock = locking_ ? TakeDeviceLock(path) : LockResult::Unlockable;
    if (lock == LockResult::InUse) {
        lastError_ = EBUSY;
        return INVALID_DEVICE;
    }
    const DeviceHandle handle = Connect(path, S_ISCHR(info.st_mode));
    // A lock taken for a failed connect is given back at once. Only a handle that opened keeps its
    // lock, recorded so that Close can release it.
    if (lock == LockResult::Ok) {
        if (handle == INVALID_DEVICE) ReleaseDeviceLock(path);
        else lockedPaths_[handle] = path;
    }
    return handle;
}

DeviceHandle SocketDevice::Connect(const std::string& path, bool characterDevice) {
    if (characterDevice) {
        int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) lastError_ = errno;
        return fd < 0 ? INVALID_DEVICE : fd;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, hence the >= test and the copy of
    // size()+1 bytes.
    if (path.size() >= sizeof(address.sun_path)) {
        lastError_ = ENAMETOOLONG;
        return INVALID_DEVICE;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lastError_ = errno;
        return INVALID_DEVICE;
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        lastError_ = errno;
        close(fd);
        return INVALID_DEVICE;
    }
    return fd;
}

void SocketDevice::Close(DeviceHandle handle) {
    if (handle < 0) return;
    close(handle);
    auto locked = lockedPaths_.find(handle);
    if (locked == lockedPaths_.end()) return;
    ReleaseDeviceLock(locked->second);
    lockedPaths_.erase(locked);
}

DeviceResult SocketDevice::WaitReady(DeviceHandle handle, short events, std::int64_t deadlineMs) {
    int error = 0;
    // WaitForTransfer calls this with the end of its current slice, and returning true ends the
    // wait. poll waits at most until then, or not at all if that time has passed. A timeout or
    // EINTR waits out the slice on the program clock and asks for another.
    const bool ready = WaitForTransfer(deadlineMs, [&](std::int64_t untilMs) {
        pollfd entry{handle, events, 0};
        const auto sliceMs = static_cast<int>(std::max<std::int64_t>(untilMs - ProgramNowMs(), 0));
        const int polled = poll(&entry, 1, sliceMs);
        // poll reports POLLHUP and POLLERR even when they were not asked for, so a departed peer
        // also ends the wait here, and the following send or read gives the error.
        if (polled > 0) return true;
        if (polled < 0 && errno != EINTR) {
            error = errno;
            return true;
        }
        ProgramWaitUntil(untilMs);  // the program clock may not be the real one
        return false;
    });
    if (error != 0) return Fail(error);
    return ready ? DeviceResult::Ok : Fail(ETIMEDOUT);
}

DeviceResult SocketDevice::Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n,
                                 std::int64_t deadlineMs) {
    if (handle < 0) return Fail(EBADF);
    std::size_t done = 0;
    while (done < n) {
        if (WaitReady(handle, POLLOUT, deadlineMs) == DeviceResult::Failed) return DeviceResult::Failed;
        // MSG_NOSIGNAL makes a send to a departed peer fail with EPIPE instead of raising SIGPIPE.
        // A character device is not a socket, so ENOTSOCK falls back to write.
        ssize_t sent = send(handle, data + done, n - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == ENOTSOCK) sent = write(handle, data + done, n - done);
        if (sent < 0) {
            // EINTR and EAGAIN retry after another WaitReady against the same deadline, so the
            // whole transfer still ends by deadlineMs. An n of 0 returns Ok without waiting.
            if (errno == EINTR || errno == EAGAIN) continue;
            return Fail(AsGoneDevice(errno));
        }
        done += static_cast<std::size_t>(sent);
    }
    return DeviceResult::Ok;
}

DeviceResult SocketDevice::Read(DeviceHandle handle, std::uint8_t* data, std::size_t n, std::int64_t deadlineMs) {
    if (handle < 0) return Fail(EBADF);
    std::size_t done = 0;
    while (done < n) {
        if (WaitReady(handle, POLLIN, deadlineMs) == DeviceResult::Failed) return DeviceResult::Failed;
        ssize_t got = read(handle, data + done, n - done);
        if (got == 0) return Fail(ENODEV);  // end of file: the device went away
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return Fail(AsGoneDevice(errno));
        }
        done += static_cast<std::size_t>(got);
    }
    return DeviceResult::Ok;
}

std::size_t SocketDevice::DiscardUnread(DeviceHandle handle) {
    if (handle < 0) return 0;
    std::size_t discarded = 0;
    std::uint8_t chunk[4096];
    for (;;) {
        pollfd entry{handle, POLLIN, 0};
        // A zero timeout makes this a check rather than a wait: reading stops as soon as nothing
        // is waiting.
        if (poll(&entry, 1, 0) <= 0 || !(entry.revents & POLLIN)) return discarded;
        const ssize_t got = read(handle, chunk, sizeof chunk);
        if (got <= 0) return discarded;  // gone or nothing: the next transfer tells
        discarded += static_cast<std::size_t>(got);
    }
}

DeviceResult SocketDevice::Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n) {
    // The deadline covers the whole transfer: called at 1000 ms with the default 35000 ms limit,
    // every byte must move by 36000.
    return Write(handle, data, n, ProgramNowMs() + timeoutMs_);
}

DeviceResult SocketDevice::Read(DeviceHandle handle, std::uint8_t* data, std::size_t n) {
    return Read(handle, data, n, ProgramNowMs() + timeoutMs_);
}

OsVersion SocketDevice::GetOsVersion() {
    utsname names{};
    OsVersion version;
    // A release such as "6.8.0-generic" gives major 6 and minor 8. If uname or the parse fails,
    // the fields that were not parsed keep their starting values.
    if (uname(&names) == 0) std::sscanf(names.release, "%d.%d", &version.major, &version.minor);
    return version;
}

}  // namespace orvex

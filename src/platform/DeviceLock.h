#pragma once
// One owner at a time for a device node: an advisory lock (flock) on a file
// beside the node, the node's path + ".lock", which also names the process
// that holds it. The system drops the lock with the process, however that
// ends, so a crash leaves no stale lock. Within one process a node may be
// opened more than once: the lock is counted and let go with the last
// release.

#include <string>

namespace orvex {

enum class [[nodiscard]] LockResult {
    Ok,
    InUse,       // another process holds the node
    Unlockable,  // no lock file can be made beside the node: nobody can lock it
};

// Takes (or counts once more) the lock of `nodePath`.
LockResult TakeDeviceLock(const std::string& nodePath);
// Gives back one TakeDeviceLock that returned Ok.
void ReleaseDeviceLock(const std::string& nodePath);
// Who holds the node's lock, as the holder wrote it ("indi_orvex_k7
// (process 4242)"); "" when the file names nobody.
std::string DeviceLockHolder(const std::string& nodePath);

}  // namespace orvex

#pragma once
// A folder whose disk fills up or turns read-only on demand. As root (when
// the system lets us mount) the folder becomes a small tmpfs of its own that
// is really filled or remounted read-only; otherwise a read-only folder is
// made with chmod and a full disk by AtomicFile's test hook. Root without
// mounting falls back to the hook for both.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"

namespace orvex::testing {

class FaultyDisk {
public:
    // Mounts a small tmpfs on the empty folder `folder` when it can.
    explicit FaultyDisk(std::string folder) : folder_(std::move(folder)) {
        mounted_ = geteuid() == 0 && mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=2m,mode=0755") == 0;
    }
    ~FaultyDisk() {
        Clear();
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Apply(DiskFault fault) {
        fault_ = fault;
        if (fault == DiskFault::Full && mounted_) return Fill();
        if (fault == DiskFault::ReadOnly && mounted_) {
            mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
            return;
        }
        if (fault == DiskFault::ReadOnly && geteuid() != 0) return SetFolderModes(0555);
        AtomicFile::SimulateDiskFaultForTests(folder_, fault);
    }

    // Ends the fault: the disk writable, its filler gone.
    void Clear() {
        if (fault_ == DiskFault::None) return;
        if (mounted_) mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT, nullptr);
        if (!mounted_ && geteuid() != 0) SetFolderModes(0755);
        AtomicFile::SimulateDiskFaultForTests({}, DiskFault::None);
        std::error_code ec;
        std::filesystem::remove(Filler(), ec);
        fault_ = DiskFault::None;
    }

    // How the fault is made, for test messages.
    const char* How() const { return mounted_ ? "tmpfs" : geteuid() != 0 ? "chmod or hook" : "hook"; }
    std::string Filler() const { return folder_ + "/.filler"; }

private:
    // Writes a file until the disk has no page left.
    void Fill() {
        int fd = open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        std::vector<char> block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }

    void SetFolderModes(mode_t mode) {
        namespace fs = std::filesystem;
        std::error_code ec;
        chmod(folder_.c_str(), mode);
        for (auto it = fs::recursive_directory_iterator(folder_, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec)) chmod(it->path().c_str(), mode);
    }

    std::string folder_;
    bool mounted_ = false;
    DiskFault fault_ = DiskFault::None;
};

}  // namespace orvex::testing

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"

namespace orvex {
namespace {

long long writeLimitForTests = -1;
NoReplaceMethod firstNoReplaceMethod = NoReplaceMethod::RenameNoReplace;
std::vector<std::string>* syncLog = nullptr;
std::string faultyFolder;
DiskFault folderFault = DiskFault::None;

DiskFault FaultFor(const std::string& target) {
    if (folderFault == DiskFault::None || target.rfind(faultyFolder + "/", 0) != 0) return DiskFault::None;
    return folderFault;
}

void Record(const char* what) {
    if (syncLog) syncLog->push_back(what);
}

// Errors that say "this file system cannot do that", not "that failed".
bool Unsupported(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EPERM; }

enum class Claim { Done, Taken, Unsupported, Failed };

Claim Outcome(int result) {
    if (result == 0) return Claim::Done;
    if (errno == EEXIST) return Claim::Taken;
    return Unsupported(errno) ? Claim::Unsupported : Claim::Failed;
}

Claim RenameNoReplace(const std::string& from, const std::string& to) {
    return Outcome(renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
}

// A second name for the file, then the temporary name goes.
Claim HardLink(const std::string& from, const std::string& to) {
    Claim claim = Outcome(link(from.c_str(), to.c_str()));
    if (claim == Claim::Done) unlink(from.c_str());
    return claim;
}

// For file systems with neither: an empty file claims the name (O_EXCL
// creates it only when nothing is there), then the complete one replaces
// that placeholder of ours.
Claim ClaimThenRename(const std::string& from, const std::string& to) {
    int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Claim::Taken : Claim::Failed;
    close(fd);
    if (std::rename(from.c_str(), to.c_str()) == 0) return Claim::Done;
    unlink(to.c_str());
    return Claim::Failed;
}

Claim ClaimName(const std::string& from, const std::string& to) {
    Claim claim = Claim::Unsupported;
    if (firstNoReplaceMethod == NoReplaceMethod::RenameNoReplace) claim = RenameNoReplace(from, to);
    if (claim == Claim::Unsupported && firstNoReplaceMethod != NoReplaceMethod::ClaimThenRename)
        claim = HardLink(from, to);
    if (claim == Claim::Unsupported) claim = ClaimThenRename(from, to);
    return claim;
}

}  // namespace

void AtomicFile::FailWritesAfterForTests(long long bytes) { writeLimitForTests = bytes; }
void AtomicFile::StartNoReplaceAtForTests(NoReplaceMethod method) { firstNoReplaceMethod = method; }
void AtomicFile::RecordSyncsForTests(std::vector<std::string>* log) { syncLog = log; }
void AtomicFile::SimulateDiskFaultForTests(const std::string& folder, DiskFault fault) {
    faultyFolder = folder;
    folderFault = fault;
}

AtomicFile::AtomicFile(std::string targetPath, Durability durability)
    : target_(std::move(targetPath)), durability_(durability), limit_(writeLimitForTests) {
    const DiskFault fault = FaultFor(target_);
    if (fault == DiskFault::ReadOnly) return;
    if (fault == DiskFault::Full) limit_ = 0;
    std::string pattern = target_ + ".tmpXXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    fchmod(fd, 0644);  // mkstemp makes 0600; our files are ordinary documents
    file_ = fdopen(fd, "wb");
    if (!file_) {
        close(fd);
        unlink(pattern.c_str());
        return;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);  // the writers write whole blocks already
    temp_ = pattern;
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (!file_ || failed_) return false;
    std::size_t allowed = size;
    if (limit_ >= 0 && written_ + static_cast<long long>(size) > limit_)
        allowed = static_cast<std::size_t>(limit_ > written_ ? limit_ - written_ : 0);
    std::size_t done = std::fwrite(data, 1, allowed, file_);
    written_ += static_cast<long long>(done);
    if (done != size) failed_ = true;
    return !failed_;
}

bool AtomicFile::Finish() {
    if (finished_) return !temp_.empty();
    finished_ = true;
    if (!file_ || failed_) return false;
    bool ok = std::fflush(file_) == 0;
    if (ok && durability_ == Durability::Durable) {
        // A full disk can show only here (delayed allocation), so the
        // result counts.
        ok = fsync(fileno(file_)) == 0;
        Record("sync file");
    }
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

// Makes the new name itself survive a power cut. Best effort: the file is
// complete under its name already, and some file systems cannot sync a
// folder.
void AtomicFile::SyncFolder() {
    if (durability_ != Durability::Durable) return;
    std::string folder = ParentFolder(target_);
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
    Record("sync folder");
}

bool AtomicFile::Commit() {
    if (!Finish() || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    temp_.clear();
    Record("rename");
    SyncFolder();
    return true;
}

CommitResult AtomicFile::CommitAsNew(const std::string& newPath) {
    if (!Finish()) {
        Discard();
        return CommitResult::Failed;
    }
    switch (ClaimName(temp_, newPath)) {
        case Claim::Done: break;
        case Claim::Taken: return CommitResult::NameTaken;
        case Claim::Unsupported:
        case Claim::Failed: Discard(); return CommitResult::Failed;
    }
    temp_.clear();
    Record("rename");
    SyncFolder();
    return CommitResult::Ok;
}

void AtomicFile::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        unlink(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace orvex

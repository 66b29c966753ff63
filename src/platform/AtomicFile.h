#pragma once
// Writes a file so that its target is replaced only when the new content is
// complete: the bytes go to a temporary file in the same folder, which gets
// its name by Commit() (replacing) or CommitAsNew() (never replacing). An
// AtomicFile dropped without a successful commit removes its temporary file
// and leaves any earlier target exactly as it was.
//
// A Durable file is synced to disk before it takes its name and its folder
// after, so that a power cut leaves either the old file or the complete new
// one. Rebuildable files (pictures the program writes again at will) skip
// the syncs.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace orvex {

enum class Durability { Rebuildable, Durable };

enum class [[nodiscard]] CommitResult {
    Ok = 0,
    NameTaken = 1,  // a file of that name exists and was left alone
    Failed = 2,
};

// How CommitAsNew claims a name without replacing a file, best first. A file
// system that refuses one (no RENAME_NOREPLACE, no hard links) falls through
// to the next.
enum class NoReplaceMethod { RenameNoReplace, HardLink, ClaimThenRename };

// What a test hook makes of a folder's disk.
enum class DiskFault { None, Full, ReadOnly };

class AtomicFile {
public:
    // Creates the temporary file beside `targetPath` (a path of this system).
    AtomicFile(std::string targetPath, Durability durability);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be created.
    bool IsOpen() const { return file_ != nullptr; }
    // Writes all `size` bytes straight to the file (unbuffered, so a full
    // disk shows at the write that meets it); false on a short write (the file stays
    // uncommitted and every commit will fail).
    bool Write(const void* data, std::size_t size);
    // Flushes (and syncs when Durable) and renames over the target.
    bool Commit();
    // Gives the complete file the name `newPath` (a path in the same folder
    // as the target given at construction) only when nothing has that name.
    // NameTaken leaves the temporary file in place for another name.
    CommitResult CommitAsNew(const std::string& newPath);

    // Test hook: every AtomicFile created afterwards fails its writes once
    // this many bytes have been written in total, as on a full disk; -1 (the
    // start value) turns it off. Lets tests reach the short-write paths of
    // every file writer.
    static void FailWritesAfterForTests(long long bytes);
    // Test hook: files in `folder` or below fail as on a full disk (every
    // write) or in a read-only folder (no file is created); DiskFault::None
    // ends it.
    static void SimulateDiskFaultForTests(const std::string& folder, DiskFault fault);
    // Test hook: CommitAsNew starts at `method` as if the file system had
    // refused the ones before it.
    static void StartNoReplaceAtForTests(NoReplaceMethod method);
    // Test hook: appends "sync file", "rename", "sync folder" to `log` as
    // they happen (nullptr stops it).
    static void RecordSyncsForTests(std::vector<std::string>* log);

private:
    // Flushes, syncs when Durable and closes; the temporary file stays.
    bool Finish();
    void SyncFolder();
    void Discard();

    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    Durability durability_;
    bool failed_ = false;
    bool finished_ = false;
    long long written_ = 0;
    long long limit_ = -1;
};

}  // namespace orvex

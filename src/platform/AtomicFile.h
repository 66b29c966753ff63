#pragma once
// Writes a file so that its target is replaced only when the new content is
// complete: the bytes go to a temporary file in the same folder, which is
// renamed over the target by Commit(). An AtomicFile dropped without a
// successful Commit() removes its temporary file and leaves any earlier
// target exactly as it was.

#include <cstddef>
#include <cstdio>
#include <string>

namespace orvex {

class AtomicFile {
public:
    // Creates the temporary file beside `targetPath` (a path of this system).
    explicit AtomicFile(std::string targetPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be created.
    bool IsOpen() const { return file_ != nullptr; }
    // Writes all `size` bytes; false on a short write (the file stays
    // uncommitted and Commit() will fail).
    bool Write(const void* data, std::size_t size);
    // Flushes (and with `durable`, syncs to disk) and renames over the target.
    bool Commit(bool durable = false);

    // Test hook: every AtomicFile created afterwards fails its writes once
    // this many bytes have been written in total; -1 (the start value) turns
    // it off. Lets tests reach the short-write paths of every file writer.
    static void FailWritesAfterForTests(long long bytes);

private:
    void Discard();

    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    long long written_ = 0;
    long long limit_ = -1;
};

}  // namespace orvex

#include "platform/AtomicFile.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace {
long long writeLimitForTests = -1;
}

void AtomicFile::FailWritesAfterForTests(long long bytes) { writeLimitForTests = bytes; }

AtomicFile::AtomicFile(std::string targetPath) : target_(std::move(targetPath)), limit_(writeLimitForTests) {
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

bool AtomicFile::Commit(bool durable) {
    if (!file_ || failed_) {
        Discard();
        return false;
    }
    bool ok = std::fflush(file_) == 0;
    if (ok && durable) ok = fsync(fileno(file_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok) ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) unlink(temp_.c_str());
    temp_.clear();
    return ok;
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

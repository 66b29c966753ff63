#pragma once
// An image file opened for reading by its program path ("c:\..." or a path
// of this system). Only regular files open: a folder, a missing file or a
// path on another drive letter is a failed open. The file is closed when the
// object goes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace orvex {

class InputFile {
public:
    explicit InputFile(const std::string& programPath);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The size in bytes when it was opened (0 when not open).
    std::int64_t Size() const { return size_; }
    // Reads up to `size` bytes; returns how many arrived.
    std::size_t Read(void* data, std::size_t size);
    // Reads exactly `size` bytes; false on a short read.
    bool ReadAll(void* data, std::size_t size) { return Read(data, size) == size; }
    void Close();

private:
    std::FILE* file_ = nullptr;
    std::int64_t size_ = 0;
};

}  // namespace orvex

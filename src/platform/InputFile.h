#pragma once
// A file opened for reading by its program path ("c:\..." or a path of this
// system), or bytes in memory read the same way (fuzzing and tests hand the
// readers memory). Only regular files open: a folder, a missing file or a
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
    // Reads `size` bytes at `data` (not copied; they must outlive the object).
    InputFile(const std::uint8_t* data, std::size_t size);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return file_ != nullptr || memory_ != nullptr; }
    // The size in bytes when it was opened (0 when not open).
    std::int64_t Size() const { return size_; }
    // Reads up to `size` bytes; returns how many arrived.
    std::size_t Read(void* data, std::size_t size);
    // Reads exactly `size` bytes; false on a short read.
    bool ReadAll(void* data, std::size_t size) { return Read(data, size) == size; }
    void Close();

private:
    std::FILE* file_ = nullptr;
    const std::uint8_t* memory_ = nullptr;
    std::size_t memoryPosition_ = 0;
    std::int64_t size_ = 0;
};

// Reads a whole file of at most `capacity` bytes into `buffer`. Returns its
// length, or -1 when it cannot be opened or holds more than `capacity`
// bytes (fewer than `capacity` when `capacity` bytes may not be the end).
long long ReadWholeFile(const std::string& programPath, std::uint8_t* buffer, std::size_t capacity);
// The same from the current position of `file` to its end.
long long ReadWholeFile(InputFile& file, std::uint8_t* buffer, std::size_t capacity);

}  // namespace orvex

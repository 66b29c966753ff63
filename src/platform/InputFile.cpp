/*
 * Reads either a real file, opened after MapPath turns its program path into a system path, or a
 * borrowed memory buffer, through one Read: memory_ set means memory mode, file_ set means file
 * mode. ReadWholeFile does a single read into the caller's buffer.
 */
#include "platform/InputFile.h"

#include <algorithm>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvex {

InputFile::InputFile(const std::string& programPath) {
    std::string path = MapPath(programPath);
    if (path.empty() || !IsRegularFile(path)) return;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return;
    // The size of the open file, not of the name, in case it was replaced.
    if (std::fseek(file_, 0, SEEK_END) == 0) {
        long end = std::ftell(file_);
        // ftell answers -1 on failure; that and an empty file both leave size 0.
        size_ = end > 0 ? end : 0;
    }
    std::rewind(file_);
}

// A null pointer becomes a pointer to an empty literal with size 0, so the input still counts as
// open and every read returns 0.
InputFile::InputFile(const std::uint8_t* data, std::size_t size)
    : memory_(data ? data : reinterpret_cast<const std::uint8_t*>("")),
      size_(static_cast<std::int64_t>(data ? size : 0)) {}

InputFile::~InputFile() { Close(); }

std::size_t InputFile::Read(void* data, std::size_t size) {
    if (memory_) {
        // Cannot wrap below zero: the position only ever grows by a count no larger than what is
        // left.
        const std::size_t left = static_cast<std::size_t>(size_) - memoryPosition_;
        const std::size_t count = std::min(size, left);
        if (count > 0) std::memcpy(data, memory_ + memoryPosition_, count);
        memoryPosition_ += count;
        return count;
    }
    if (!file_) return 0;
    return std::fread(data, 1, size, file_);
}

void InputFile::Close() {
    // Clearing memory_ makes IsOpen false for a memory input as well.
    memory_ = nullptr;
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

long long ReadWholeFile(const std::string& programPath, std::uint8_t* buffer, std::size_t capacity) {
    InputFile file(programPath);
    return ReadWholeFile(file, buffer, capacity);
}

long long ReadWholeFile(InputFile& file, std::uint8_t* buffer, std::size_t capacity) {
    if (!file.IsOpen()) return -1;
    const std::size_t length = file.Read(buffer, capacity);
    // A file that fills the buffer may go on: too big.
    if (length >= capacity) return -1;
    return static_cast<long long>(length);
}

}  // namespace orvex

#include "files/InputFile.h"

#include <filesystem>
#include <system_error>

#include "platform/Paths.h"

namespace orvex {

InputFile::InputFile(const std::string& programPath) {
    std::string path = MapPath(programPath);
    if (path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return;
    // The size of the open file, not of the name, in case it was replaced.
    if (std::fseek(file_, 0, SEEK_END) == 0) {
        long end = std::ftell(file_);
        size_ = end > 0 ? end : 0;
    }
    std::rewind(file_);
}

InputFile::~InputFile() { Close(); }

std::size_t InputFile::Read(void* data, std::size_t size) {
    if (!file_) return 0;
    return std::fread(data, 1, size, file_);
}

void InputFile::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace orvex

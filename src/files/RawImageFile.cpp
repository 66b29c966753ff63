#include "files/RawImageFile.h"

#include <algorithm>
#include <array>

#include "base/Messages.h"
#include "platform/InputFile.h"
#include "imaging/ImageStore.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

constexpr int SHORT_RAW_ROWS = 256;
using RowBytes = std::array<std::uint8_t, RAW_ROW_BYTES>;

RawWriteResult Failed(RawWriteResult result) {
    ShowMessage(static_cast<MessageCode>(result));
    return result;
}

}  // namespace

RawWriteResult WriteRawImage(const std::string& path) {
    // Written beside the target and renamed over it when complete, so a
    // failed save never destroys the file it was meant to replace.
    std::string target = MapPath(path);  // "" for another drive letter
    if (target.empty()) return Failed(RawWriteResult::CreateFailed);
    AtomicFile file(target, Durability::Durable);
    if (!file.IsOpen()) return Failed(RawWriteResult::CreateFailed);
    WaitCursor wait;
    RowBytes bytes;
    for (int y = 0; y < IMAGE_ROWS; ++y) {
        const std::uint16_t* row = images.mainImage.data() + y * IMAGE_STRIDE;
        for (int x = 0; x < IMAGE_COLUMNS; ++x) {
            bytes[2 * x] = static_cast<std::uint8_t>(row[x] & 0xFF);
            bytes[2 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
        }
        if (!file.Write(bytes.data(), bytes.size())) return Failed(RawWriteResult::ShortWrite);
    }
    return file.Commit() ? RawWriteResult::Ok : Failed(RawWriteResult::ShortWrite);
}

void ReadRawRows(InputFile& file, std::uint16_t* destination, int rows) {
    RowBytes bytes;
    for (int y = 0; y < rows; ++y) {
        std::size_t got = file.Read(bytes.data(), bytes.size());
        std::uint16_t* row = destination + y * IMAGE_STRIDE;
        for (std::size_t x = 0; x < got / 2; ++x)
            row[x] = static_cast<std::uint16_t>(bytes[2 * x] | bytes[2 * x + 1] << 8);
        // The file has no padding columns; left alone they would carry the
        // previous image's values into this one.
        row[IMAGE_COLUMNS] = row[IMAGE_COLUMNS + 1] = 0;
        if (got != bytes.size()) return;
    }
}

void ReadRawImage(InputFile& file, std::uint16_t* destination) {
    if (file.Size() == SHORT_RAW_FILE_BYTES) {
        ReadRawRows(file, destination, SHORT_RAW_ROWS);
        std::fill(destination + SHORT_RAW_ROWS * IMAGE_STRIDE, destination + IMAGE_WORDS, 0);
    } else {
        ReadRawRows(file, destination, IMAGE_ROWS);
    }
}

}  // namespace orvex

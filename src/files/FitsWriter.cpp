#include "files/FitsWriter.h"

#include <array>

#include "files/FitsCards.h"
#include "files/ImageFileSizes.h"
#include "imaging/ImageStore.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr std::size_t WRITE_BLOCK_BYTES = 4640;
constexpr std::size_t DATA_BYTES_16 = IMAGE_WORDS * 2;  // 296960
constexpr std::size_t DATA_BYTES_8 = IMAGE_WORDS;       // 148480

// One conversion buffer for every save; nothing is allocated per frame.
std::array<std::uint8_t, DATA_BYTES_16> dataBytes;

std::size_t FillData(const std::uint16_t* image, bool eightBit) {
    if (eightBit) {
        for (int i = 0; i < IMAGE_WORDS; ++i) dataBytes[i] = static_cast<std::uint8_t>(image[i] >> 8);
        return DATA_BYTES_8;
    }
    // Signed form: pixel - 32768 as a 16-bit two's-complement word, which
    // is the pixel with its top bit flipped.
    std::uint16_t flip = settings.unsignedIntegerFormat ? 0 : 0x8000;
    for (int i = 0; i < IMAGE_WORDS; ++i) {
        std::uint16_t word = image[i] ^ flip;
        dataBytes[2 * i] = static_cast<std::uint8_t>(word >> 8);
        dataBytes[2 * i + 1] = static_cast<std::uint8_t>(word & 0xFF);
    }
    return DATA_BYTES_16;
}

}  // namespace

void CreateAutoSaveFolder() {
    std::string folder = MapPath(AnchorRelativeFolder(settings.autoSaveDirectory));
    if (folder.empty()) return;
    CreateFolders(folder);  // an existing folder is fine
}

bool WriteFitsContent(AtomicFile& file, const std::uint16_t* image, bool eightBit) {
    FitsHeader header;
    BuildFitsHeader(eightBit, header);
    for (std::size_t card = 0; card < FITS_HEADER_CARDS; ++card)
        if (!file.Write(header.data() + card * CARD_BYTES, CARD_BYTES)) return false;

    std::size_t dataSize = FillData(image, eightBit);
    for (std::size_t at = 0; at < dataSize; at += WRITE_BLOCK_BYTES)
        if (!file.Write(dataBytes.data() + at, WRITE_BLOCK_BYTES)) return false;

    // The data unit ends on a whole block, padded with zero bytes: files of
    // earlier versions stopped 320 bytes short of it and were not valid FITS.
    std::size_t used = (FITS_HEADER_BYTES + dataSize) % FITS_BLOCK_BYTES;
    if (used == 0) return true;
    static const std::array<std::uint8_t, FITS_BLOCK_BYTES> zeros{};
    return file.Write(zeros.data(), FITS_BLOCK_BYTES - used);
}

FileWriteResult WriteFits(const std::string& path, const std::uint16_t* image, bool eightBit) {
    CreateAutoSaveFolder();
    std::string target = MapPath(path);
    if (target.empty()) return FileWriteResult::Failed;
    AtomicFile file(target, Durability::Durable);
    if (!file.IsOpen() || !WriteFitsContent(file, image, eightBit) || !file.Commit()) return FileWriteResult::Failed;
    return FileWriteResult::Ok;
}

static_assert(static_cast<std::int64_t>(FITS_HEADER_BYTES + DATA_BYTES_16 + 2560) == FITS_FILE_BYTES);
static_assert(static_cast<std::int64_t>(FITS_HEADER_BYTES + DATA_BYTES_8 + 1280) == FITS_EIGHT_BIT_FILE_BYTES);

}  // namespace orvex

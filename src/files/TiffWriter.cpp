#include "files/TiffWriter.h"

#include <array>
#include <cstddef>

#include "files/FileCommands.h"
#include "imaging/ImageStore.h"
#include "imaging/RowResample.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

constexpr int STRIP_BYTES = TIFF_ROWS_PER_STRIP * TIFF_WIDTH;  // 15810
static_assert(TIFF_STRIPS * TIFF_ROWS_PER_STRIP == TIFF_ROWS);
static_assert(STRIP_BYTES <= 0xFFFF, "the strip byte counts are 16-bit");

// Where the parts of the header lie.
constexpr std::uint32_t DIRECTORY_OFFSET = 8;
constexpr std::uint16_t DIRECTORY_ENTRIES = 13;
constexpr std::uint32_t X_RESOLUTION_OFFSET = 170;
constexpr std::uint32_t Y_RESOLUTION_OFFSET = 178;
constexpr std::uint32_t STRIP_OFFSETS_OFFSET = 186;
constexpr std::uint32_t STRIP_BYTE_COUNTS_OFFSET = 234;

// Field types.
constexpr std::uint16_t SHORT = 3;
constexpr std::uint16_t LONG = 4;
constexpr std::uint16_t RATIONAL = 5;

// Output rows per source row, as a 32-bit float (1.2827586).
constexpr float ROW_SCALE = static_cast<float>(TIFF_ROWS) / static_cast<float>(IMAGE_ROWS);

constexpr int PIXEL_WRITES = 10;
constexpr int PIXEL_WRITE_BYTES = TIFF_PIXEL_BYTES / PIXEL_WRITES;  // 18972
static_assert(PIXEL_WRITES * PIXEL_WRITE_BYTES == TIFF_PIXEL_BYTES);

using HeaderBytes = std::array<std::uint8_t, TIFF_HEADER_BYTES>;

// Appends little-endian values to the header. Runs at compile time, where
// a value past the end of the array stops the build.
class HeaderBuilder {
public:
    constexpr void U16(std::uint16_t value) {
        bytes_[size_++] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[size_++] = static_cast<std::uint8_t>(value >> 8);
    }
    constexpr void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    // A directory entry. A 16-bit value fills the first two bytes of the
    // value field; the rest is 0.
    constexpr void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        U16(tag);
        U16(type);
        U32(count);
        if (type == SHORT && count == 1) {
            U16(static_cast<std::uint16_t>(value));
            U16(0);
        } else {
            U32(value);
        }
    }
    constexpr std::size_t Size() const { return size_; }
    constexpr const HeaderBytes& Bytes() const { return bytes_; }

private:
    HeaderBytes bytes_{};
    std::size_t size_ = 0;
};

constexpr HeaderBuilder BuildHeader() {
    HeaderBuilder out;
    out.U16(0x4949);  // "II": little-endian
    out.U16(42);
    out.U32(DIRECTORY_OFFSET);
    out.U16(DIRECTORY_ENTRIES);
    out.Entry(254, LONG, 1, 0);                                    // NewSubfileType
    out.Entry(256, SHORT, 1, TIFF_WIDTH);                          // ImageWidth
    out.Entry(257, SHORT, 1, TIFF_ROWS);                           // ImageLength
    out.Entry(258, SHORT, 1, 8);                                   // BitsPerSample
    out.Entry(259, SHORT, 1, 1);                                   // Compression: none
    out.Entry(262, SHORT, 1, 1);                                   // PhotometricInterpretation: black is zero
    out.Entry(273, LONG, TIFF_STRIPS, STRIP_OFFSETS_OFFSET);       // StripOffsets
    out.Entry(277, SHORT, 1, 1);                                   // SamplesPerPixel
    out.Entry(278, LONG, 1, TIFF_ROWS_PER_STRIP);                  // RowsPerStrip
    out.Entry(279, SHORT, TIFF_STRIPS, STRIP_BYTE_COUNTS_OFFSET);  // StripByteCounts
    out.Entry(282, RATIONAL, 1, X_RESOLUTION_OFFSET);              // XResolution
    out.Entry(283, RATIONAL, 1, Y_RESOLUTION_OFFSET);              // YResolution
    out.Entry(296, SHORT, 1, 3);                                   // ResolutionUnit: centimetre
    out.U32(0);                                                    // no next directory
    out.U32(510);                                                  // X resolution 510 / 6
    out.U32(6);
    out.U32(256);                                                  // Y resolution 256 / 4
    out.U32(4);
    for (int k = 0; k < TIFF_STRIPS; ++k) out.U32(static_cast<std::uint32_t>(TIFF_HEADER_BYTES + k * STRIP_BYTES));
    for (int k = 0; k < TIFF_STRIPS; ++k) out.U16(static_cast<std::uint16_t>(STRIP_BYTES));
    return out;
}

constexpr HeaderBuilder HEADER = BuildHeader();
static_assert(HEADER.Size() == TIFF_HEADER_BYTES, "the pixels follow the header at once");

// The 372 output rows from the 290 source rows, in 32-bit float arithmetic
// (double precision gives other bytes: output row 1 between high bytes 186
// and 0 is 41, not 40).
void Resample(const std::uint16_t* image, std::uint8_t* pixels) {
    ResampleRows(image, pixels, TIFF_ROWS, TIFF_WIDTH, TIFF_WIDTH, ROW_SCALE);
}

// The rows reached stay inside the frame.
static_assert(static_cast<int>(static_cast<float>(TIFF_ROWS - 2) / ROW_SCALE) + 1 < IMAGE_ROWS);
static_assert(static_cast<int>(static_cast<float>(TIFF_ROWS - 1) / ROW_SCALE) < IMAGE_ROWS);

FileWriteResult WriteTiffOfMainImage(const std::string& path) {
    WaitCursor wait;
    return WriteTiff(path, images.mainImage.data());
}

}  // namespace

FileWriteResult WriteTiff(const std::string& path, const std::uint16_t* image) {
    static std::array<std::uint8_t, TIFF_PIXEL_BYTES> pixels;  // file scratch, no allocation per save

    const std::string target = MapPath(path);  // "" for another drive letter
    if (target.empty()) return FileWriteResult::Failed;
    AtomicFile file(target, Durability::Durable);
    if (!file.IsOpen()) return FileWriteResult::Failed;

    if (!file.Write(HEADER.Bytes().data(), TIFF_HEADER_BYTES)) return FileWriteResult::Failed;
    Resample(image, pixels.data());
    for (int at = 0; at < TIFF_PIXEL_BYTES; at += PIXEL_WRITE_BYTES)
        if (!file.Write(pixels.data() + at, PIXEL_WRITE_BYTES)) return FileWriteResult::Failed;
    return file.Commit() ? FileWriteResult::Ok : FileWriteResult::Failed;
}

void CmdSaveAsTiff() { SaveWithDialog(SaveMode::Tiff, WriteTiffOfMainImage); }

}  // namespace orvex

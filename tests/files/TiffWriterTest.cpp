/*
 * Tests that the TIFF export writes the main image as an exact byte layout and that the Save As
 * command drives it. Each test writes through WriteTiff and reads the file back through Mapped. It
 * then checks the 10-byte header, the 13 directory entries, the two resolution rationals and the
 * strip tables, followed by the pixels. The 290 source rows are stretched to 372 output rows using
 * only each sample's high byte, and only columns 0 to 509 are kept. A failed write must leave the
 * earlier file untouched, and the command must show its dialog, cursor and caption in order.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "files/FileCommands.h"
#include "files/FilesFixture.h"
#include "files/TiffWriter.h"
#include "imaging/ImageStore.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

class TiffWriterTest : public testing::FilesFixture {
protected:
    // Expects WriteTiff to report Ok, then returns whatever the file holds. A bad write still
    // yields bytes, and the size assertions in each test catch it.
    Bytes Write() {
        EXPECT_EQ(WriteTiff(path, images.mainImage.data()), FileWriteResult::Ok);
        return ReadBytes(Mapped(path));
    }

    // Packs highByte into the upper 8 bits and lowByte into the lower 8. The nonzero default low
    // byte 0x5A shows that low bytes never reach the output; for example, SetHighByte(2, 0, 255,
    // 0xFF) stores 65535.
    static void SetHighByte(int x, int y, int highByte, int lowByte = 0x5A) {
        images.mainImage[y * IMAGE_STRIDE + x] = static_cast<std::uint16_t>(highByte << 8 | lowByte);
    }
    // Pixel data starts at offset 258, right after the strip tables, as one byte per pixel in
    // unpadded 510-byte rows. Row 371, column 509 lands at 258 + 371 * 510 + 509 = 189977, the
    // last byte of the file.
    static int PixelAt(const Bytes& file, int x, int y) { return file.at(258 + y * 510 + x); }

    const std::string path = "c:\\M42.TIF";
};

TEST_F(TiffWriterTest, HeaderDirectoryAndStripsAreLaidOutByteForByte) {
    const Bytes file = Write();
    // 258 bytes of header and tables plus 510 * 372 = 189720 pixel bytes gives 189978.
    ASSERT_EQ(file.size(), 189978u);

    const Bytes header(file.begin(), file.begin() + 10);
    EXPECT_EQ(header, (Bytes{0x49, 0x49, 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0x0D, 0x00}));

    // Tag, type, count, value: all little-endian.
    const std::array<Bytes, 13> entries = {{
        {0xFE, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // NewSubfileType 0
        {0x00, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0x01, 0x00, 0x00},  // ImageWidth 510
        {0x01, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x74, 0x01, 0x00, 0x00},  // ImageLength 372
        {0x02, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // BitsPerSample 8
        {0x03, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},  // Compression none
        {0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},  // black is zero
        {0x11, 0x01, 0x04, 0x00, 0x0C, 0x00, 0x00, 0x00, 0xBA, 0x00, 0x00, 0x00},  // StripOffsets at 186
        {0x15, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},  // SamplesPerPixel 1
        {0x16, 0x01, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // RowsPerStrip 31
        {0x17, 0x01, 0x03, 0x00, 0x0C, 0x00, 0x00, 0x00, 0xEA, 0x00, 0x00, 0x00},  // StripByteCounts at 234
        {0x1A, 0x01, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0xAA, 0x00, 0x00, 0x00},  // XResolution at 170
        {0x1B, 0x01, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0xB2, 0x00, 0x00, 0x00},  // YResolution at 178
        {0x28, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00},  // centimetres
    }};
    // Entries follow the 8-byte header and the 2-byte entry count, so entry e starts at 10 + 12 e.
    // The 13 entries end at offset 166.
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const auto start = file.begin() + 10 + static_cast<long>(12 * e);
        EXPECT_EQ(Bytes(start, start + 12), entries[e]) << "entry " << e;
    }

    // Offsets 166 to 185 hold the 4-byte next-directory link, then the XResolution rational at 170
    // and the YResolution rational at 178. Each rational is a numerator and a denominator of 4
    // bytes each.
    const Bytes tail(file.begin() + 166, file.begin() + 186);
    EXPECT_EQ(tail, (Bytes{0, 0, 0, 0,                                    // no next directory
                           0xFE, 0x01, 0, 0, 0x06, 0, 0, 0,               // 510 / 6
                           0x00, 0x01, 0, 0, 0x04, 0, 0, 0}));            // 256 / 4

    // Strip k starts at 258 + 15810 k and holds 15810 bytes (0x3DC2).
    const std::array<std::uint32_t, 12> offsets = {258,    16068,  31878,  47688,  63498,  79308,
                                                   95118, 110928, 126738, 142548, 158358, 174168};
    // 372 rows at 31 rows per strip gives 12 strips of 31 * 510 = 15810 bytes each. The 12
    // four-byte offsets run from 186 to 233, and the 12 two-byte counts run from 234 to 257.
    for (int k = 0; k < 12; ++k) {
        const std::size_t at = 186 + 4 * k;
        // The offsets are little-endian. The top byte is widened to uint32 before the 24-bit shift
        // so the shift is done in unsigned arithmetic.
        const std::uint32_t offset = file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24;
        EXPECT_EQ(offset, offsets[k]) << "strip " << k;
        EXPECT_EQ(file[234 + 2 * k], 0xC2) << "strip " << k;
        EXPECT_EQ(file[235 + 2 * k], 0x3D) << "strip " << k;
    }
    // The last strip ends exactly at the end of the file, so nothing follows the pixels.
    EXPECT_EQ(offsets[11] + 15810, 189978u);
}

// Output row i lies at source row s = i / 1.2827586 (32-bit float), between
// rows h = floor(s) and h + 1, weight f = s - h; only high bytes count.
TEST_F(TiffWriterTest, RowsAreStretchedFrom290To372InFloatArithmetic) {
    // Zeroing the image first means every pixel not set below contributes 0 to the interpolation,
    // which lets each expected value be worked by hand.
    images.mainImage.fill(0);
    SetHighByte(0, 0, 186);  // row 1: s = 0.7795699, 186 - 186 f = 41.0 in float
    SetHighByte(0, 1, 0);    //   (double precision would give 40.99999... and 40)
    SetHighByte(1, 1, 200);  // row 1: 200 f = 155.9; row 2: s = 1.5591398, 200 - 200 f = 88.2
    SetHighByte(2, 0, 255, 0xFF);  // 65535 exports as 255
    SetHighByte(2, 1, 255, 0xFF);
    SetHighByte(3, 2, 96);   // row 2: 96 f = 53.7; row 3: s = 2.3387098, 96 - 62 f = 74.99999 in float
    SetHighByte(3, 3, 34);
    SetHighByte(4, 145, 77);  // row 186: s = 145.0 exactly, row 145 alone
    SetHighByte(4, 146, 200);  // row 187: s = 145.77957, 77 + 123 f = 172.9
    SetHighByte(5, 288, 10);  // row 370: s = 288.44086, 10 + 240 f = 115.8
    SetHighByte(5, 289, 250);

    const Bytes file = Write();
    ASSERT_EQ(file.size(), 189978u);
    // Each expected value is the interpolated float truncated toward zero. For example, 155.9
    // gives 155, 88.2 gives 88 and 74.99999 gives 74. Row 0 maps to source row 0 and row 371 to
    // source row 289 without mixing.
    const struct {
        int x, row, expected;
    } cases[] = {
        {0, 0, 186}, {0, 1, 41},  {1, 0, 0},    {1, 1, 155}, {1, 2, 88},  {2, 0, 255},
        {2, 1, 255}, {3, 2, 53},  {3, 3, 74},   {4, 186, 77}, {4, 187, 172}, {5, 370, 115},
        {5, 371, 250},
    };
    for (const auto& c : cases) EXPECT_EQ(PixelAt(file, c.x, c.row), c.expected) << "column " << c.x << ", row " << c.row;
}

TEST_F(TiffWriterTest, LastRowIsSourceRow289AndOnlyColumns0To509AreExported) {
    // Row 289 gets a different value in each nearby column, so a one-column shift in the export
    // would change the output row.
    for (int x = 0; x < IMAGE_STRIDE; ++x) SetHighByte(x, 289, (x * 7 + 3) % 256);
    SetHighByte(510, 289, 255);
    SetHighByte(511, 289, 255);
    const Bytes file = Write();
    ASSERT_EQ(file.size(), 189978u);
    // Output row 371 is source row 289 alone, so each exported byte must equal its pattern value
    // exactly.
    for (int x = 0; x < 510; ++x) ASSERT_EQ(PixelAt(file, x, 371), (x * 7 + 3) % 256) << x;
    // Row 0 is source row 0: the start ramp's 0.
    for (int x = 0; x < 510; ++x) ASSERT_EQ(PixelAt(file, x, 0), 0) << x;
}

TEST_F(TiffWriterTest, AFailedWriteLeavesTheEarlierFileAndNoTemporaryFile) {
    const Bytes earlier = Write();
    ASSERT_EQ(earlier.size(), 189978u);
    // The new image differs from the one already on disk, so any partial overwrite would change
    // the bytes read back.
    images.mainImage.fill(0xFFFF);
    // The limits cover failure before any byte, inside the header, exactly at the start of the
    // pixels, midway through the strips, and one byte short of the full 189978.
    for (long long limit : {0LL, 10LL, 258LL, 100000LL, 189977LL}) {
        AtomicFile::FailWritesAfterForTests(limit);
        EXPECT_EQ(WriteTiff(path, images.mainImage.data()), FileWriteResult::Failed) << limit;
        EXPECT_EQ(ReadBytes(Mapped(path)), earlier) << limit;
    }
    // The hook is turned off with -1 before the directory count and the final write, so they run
    // without injected failures.
    AtomicFile::FailWritesAfterForTests(-1);
    int files = 0;
    // The drive root must hold only M42.TIF, so a failed write leaves no extra file behind.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(driveRoot())) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(WriteTiff("d:\\M42.TIF", images.mainImage.data()), FileWriteResult::Failed);
}

TEST_F(TiffWriterTest, SaveAsTiffAsksForANameAndWritesUnderTheWaitCursor) {
    const std::string chosen = driveRoot() + "/m42.tif";
    // The queued answer is consumed by the save dialog that CmdSaveAsTiff opens.
    ui.fileDialogAnswers.push_back({true, chosen, "m42.tif", 1});
    CmdSaveAsTiff();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const FileDialogOptions& asked = ui.fileDialogs[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.filter, "Tiff file (*.TIF)|*.TIF|All Files(*.*)|*.*|");
    EXPECT_EQ(asked.defaultExtension, "TIF");
    EXPECT_EQ(asked.initialName, "*.TIF");
    EXPECT_EQ(ReadBytes(chosen).size(), 189978u);
    // The caption shows the chosen name upper-cased with the program name in front.
    EXPECT_EQ(ui.caption, "ORVEX_K7 - M42.TIF");
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_OTHER);
    // The caption names the file only once it is written.
    EXPECT_EQ(ui.events, (std::vector<std::string>{"save dialog", "cursor wait", "cursor arrow",
                                                   "caption ORVEX_K7 - M42.TIF"}));
    // A successful export shows no message box.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TiffWriterTest, SaveAsTiffReportsAFailedWriteWithMessage22) {
    // The folder does not exist, so the write fails after the dialog is answered.
    ui.fileDialogAnswers.push_back({true, driveRoot() + "/no such folder/m42.tif", "m42.tif", 1});
    CmdSaveAsTiff();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Unable to create file, check disk space"});
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);

    // With no queued answer the next dialog counts as cancelled.
    ui.fileDialogAnswers.clear();
    CmdSaveAsTiff();  // cancelled: nothing written, nothing shown
    // The only box is still the earlier failure message, so a cancel adds none.
    EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
}  // namespace orvex

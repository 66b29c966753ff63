// The TIFF files we export, read by libtiff: proof that other programs see
// the picture we meant, 510 x 372 8-bit greys.
#if __has_include(<tiffio.h>)

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdint>
#include <vector>

#include "files/TiffWriter.h"
#include "imaging/ImageStore.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

// Each test writes the TIFF once in SetUp from the patterned image, with pixel 0 set to 0xAB12 so
// that its high byte 0xAB can be recognised in the output.
class TiffInteropTest : public testing::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        for (int i = 0; i < IMAGE_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(i * 40503u + 7);
        images.mainImage[0] = 0xAB12;
        ASSERT_EQ(WriteTiff(path, images.mainImage.data()), FileWriteResult::Ok);
    }

    // The path is in drive-C form; Mapped turns it into the real location before libtiff opens it.
    const std::string path = "c:\\M42.TIF";
};

TEST_F(TiffInteropTest, LibtiffReads510By372GreysWithTheSourcePixels) {
    TIFF* tiff = TIFFOpen(Mapped(path).c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    std::uint32_t width = 0, length = 0, rowsPerStrip = 0;
    std::uint16_t bits = 0, samples = 0, photometric = 0, compression = 0, unit = 0;
    float xResolution = 0, yResolution = 0;
    // TIFFGetField returns 1 only when the tag is present, so each of these also checks that the
    // tag was written.
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &length), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xResolution), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yResolution), 1);
    EXPECT_EQ(TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit), 1);
    EXPECT_EQ(width, 510u);
    EXPECT_EQ(length, 372u);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(photometric, PHOTOMETRIC_MINISBLACK);
    EXPECT_EQ(compression, COMPRESSION_NONE);
    // At 31 rows per strip, 372 rows make 372 / 31 = 12 strips, which the strip count check below
    // confirms.
    EXPECT_EQ(rowsPerStrip, 31u);
    EXPECT_FLOAT_EQ(xResolution, 85.0f);  // 510 / 6
    EXPECT_FLOAT_EQ(yResolution, 64.0f);  // 256 / 4
    EXPECT_EQ(unit, RESUNIT_CENTIMETER);
    EXPECT_EQ(TIFFNumberOfStrips(tiff), 12u);
    // One byte per pixel, so a scanline of 510 pixels is 510 bytes.
    ASSERT_EQ(TIFFScanlineSize(tiff), 510);

    std::vector<std::uint8_t> row(510);
    // Every row is read so that each strip must decode, but only the first and last rows are
    // compared with the source.
    for (std::uint32_t y = 0; y < 372; ++y) {
        ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y, 0), 1) << "row " << y;
        if (y == 0) {
            EXPECT_EQ(row[0], 0xAB);  // the high byte of mainImage pixel (0, 0)
        }
        if (y == 371) {
            // The last output row, 371, holds the high bytes of source row 289, the last of 290,
            // over the first 510 columns.
            for (int x = 0; x < 510; ++x)
                ASSERT_EQ(row[x], images.mainImage[289 * IMAGE_STRIDE + x] >> 8) << "column " << x;
        }
    }
    TIFFClose(tiff);
}

}  // namespace
}  // namespace orvex

#endif

// The FITS files we write, read by cfitsio: proof that other astronomy
// software sees the same pixels and header values that we do.
#if __has_include(<fitsio.h>)

#include <fitsio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/FitsFields.h"
#include "files/FitsWriter.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

class FitsInteropTest : public testing::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ResetFitsFields();
        for (int i = 0; i < IMAGE_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(i * 40503u + 7);
        images.mainImage[0] = 0;
        images.mainImage[1] = 65535;
        images.mainImage[2] = 32768;
        settings.fitsObject = "M42";
        fitsFields.fitsExposure = 30;
        fitsFields.fitsPixelWidth = 0.0098;
    }

    // Opens the written file with cfitsio; the test fails when it cannot.
    fitsfile* Open(const std::string& programPath) {
        fitsfile* file = nullptr;
        int status = 0;
        fits_open_file(&file, Mapped(programPath).c_str(), READONLY, &status);
        EXPECT_EQ(status, 0) << ErrorText(status);
        return status == 0 ? file : nullptr;
    }

    static std::string ErrorText(int status) {
        char text[FLEN_STATUS] = "";
        fits_get_errstatus(status, text);
        return text;
    }

    static void ExpectGeometry(fitsfile* file, int expectedBitpix) {
        int status = 0, bitpix = 0, naxis = 0;
        long naxes[2] = {0, 0};
        fits_get_img_param(file, 2, &bitpix, &naxis, naxes, &status);
        EXPECT_EQ(status, 0) << ErrorText(status);
        EXPECT_EQ(bitpix, expectedBitpix);
        EXPECT_EQ(naxis, 2);
        EXPECT_EQ(naxes[0], 512);
        EXPECT_EQ(naxes[1], 290);
    }

    static double NumberKey(fitsfile* file, const char* key) {
        int status = 0;
        double value = -1;
        fits_read_key(file, TDOUBLE, key, &value, nullptr, &status);
        EXPECT_EQ(status, 0) << key << ": " << ErrorText(status);
        return value;
    }

    // Reads every pixel as unsigned 16-bit (BZERO applied by cfitsio) and
    // compares all 512 columns of all 290 rows.
    void ExpectSixteenBitPixels(const std::string& programPath) {
        fitsfile* file = Open(programPath);
        ASSERT_NE(file, nullptr);
        ExpectGeometry(file, SHORT_IMG);
        std::vector<unsigned short> pixels(IMAGE_WORDS);
        unsigned short blank = 0;
        int anyBlank = 0, status = 0;
        fits_read_img(file, TUSHORT, 1, IMAGE_WORDS, &blank, pixels.data(), &anyBlank, &status);
        EXPECT_EQ(status, 0) << ErrorText(status);
        for (int i = 0; i < IMAGE_WORDS; ++i) ASSERT_EQ(pixels[i], images.mainImage[i]) << "word " << i;
        EXPECT_EQ(NumberKey(file, "EXPTIME"), 30.0);
        EXPECT_EQ(NumberKey(file, "PIXWIDTH"), 0.0098);
        char object[FLEN_VALUE] = "";
        fits_read_key(file, TSTRING, "OBJECT", object, nullptr, &status);
        EXPECT_STREQ(object, "M42");
        fits_close_file(file, &status);
    }
};

TEST_F(FitsInteropTest, SignedSixteenBitFileReadsBackThroughBzero) {
    settings.unsignedIntegerFormat = false;
    ASSERT_EQ(WriteFits("c:\\SIGNED.FIT", images.mainImage.data(), false), FileWriteResult::Ok);
    ExpectSixteenBitPixels("c:\\SIGNED.FIT");
}

TEST_F(FitsInteropTest, UnsignedFormatIsReadAsSignedWordsByOtherPrograms) {
    // "Unsigned Integer Format" writes the pixels as they are with BZERO 0.
    // FITS 16-bit data are signed, so every other reader sees a pixel of
    // 32768 or more as pixel - 65536; this program reads it back unchanged.
    settings.unsignedIntegerFormat = true;
    ASSERT_EQ(WriteFits("c:\\UNSIGNED.FIT", images.mainImage.data(), false), FileWriteResult::Ok);
    fitsfile* file = Open("c:\\UNSIGNED.FIT");
    ASSERT_NE(file, nullptr);
    ExpectGeometry(file, SHORT_IMG);
    EXPECT_EQ(NumberKey(file, "BZERO"), 0.0);
    std::vector<long> pixels(IMAGE_WORDS);
    long blank = 0;
    int anyBlank = 0, status = 0;
    fits_read_img(file, TLONG, 1, IMAGE_WORDS, &blank, pixels.data(), &anyBlank, &status);
    EXPECT_EQ(status, 0) << ErrorText(status);
    for (int i = 0; i < IMAGE_WORDS; ++i) {
        long pixel = images.mainImage[i];
        ASSERT_EQ(pixels[i], pixel < 32768 ? pixel : pixel - 65536) << "word " << i;
    }
    fits_close_file(file, &status);
}

TEST_F(FitsInteropTest, EightBitFileHoldsTheHighBytes) {
    for (bool unsignedFormat : {false, true}) {
        settings.unsignedIntegerFormat = unsignedFormat;
        ASSERT_EQ(WriteFits("c:\\BYTES.FIT", images.mainImage.data(), true), FileWriteResult::Ok);
        fitsfile* file = Open("c:\\BYTES.FIT");
        ASSERT_NE(file, nullptr);
        ExpectGeometry(file, BYTE_IMG);
        EXPECT_EQ(NumberKey(file, "BZERO"), 0.0);
        // Read as wider values so that a BZERO offset would show.
        std::vector<long> pixels(IMAGE_WORDS);
        long blank = 0;
        int anyBlank = 0, status = 0;
        fits_read_img(file, TLONG, 1, IMAGE_WORDS, &blank, pixels.data(), &anyBlank, &status);
        EXPECT_EQ(status, 0) << ErrorText(status);
        for (int i = 0; i < IMAGE_WORDS; ++i) ASSERT_EQ(pixels[i], images.mainImage[i] >> 8) << "byte " << i;
        fits_close_file(file, &status);
    }
}

}  // namespace
}  // namespace orvex

#endif  // __has_include(<fitsio.h>)

// The readers given bytes in memory (as the fuzz targets give them) read
// exactly what they read from the file on disk.

#include <gtest/gtest.h>

#include <algorithm>

#include "FilesFixture.h"
#include "files/FitsWriter.h"
#include "files/ImageFileReader.h"
#include "files/RawImageFile.h"
#include "imaging/ImageStore.h"
#include "platform/InputFile.h"

namespace orvex {
namespace {

using testing::Bytes;

class ReadFromMemoryTest : public testing::FilesFixture {
protected:
    // Writes mainImage with `write` to a file and returns its bytes.
    template <typename Write>
    Bytes WrittenFile(Write write) {
        FillTestPattern(images.mainImage.data());
        write(Mapped("c:\\picture"));
        return ReadBytes(Mapped("c:\\picture"));
    }

    // The 290 rows a file fills (the buffer goes on past them).
    static bool SameFrame(const FrameBuffer& a, const FrameBuffer& b) {
        return std::equal(a.begin(), a.begin() + IMAGE_WORDS, b.begin());
    }
};

TEST_F(ReadFromMemoryTest, RawAndFitsFilesReadTheSameFromMemoryAsFromDisk) {
    const Bytes files[] = {
        WrittenFile([](const std::string& path) { EXPECT_EQ(WriteRawImage(path), RawWriteResult::Ok); }),
        WrittenFile([](const std::string& path) {
            EXPECT_EQ(WriteFits(path, images.mainImage.data(), false), FileWriteResult::Ok);
        }),
    };
    for (const Bytes& file : files) {
        WriteBytes(Mapped("c:\\picture"), file);
        ASSERT_EQ(ReadImageFile("c:\\picture"), ImageOpenResult::Opened);
        const FrameBuffer fromDisk = images.mainImage;
        ASSERT_EQ(ReadOperandFile("c:\\picture"), OperandResult::Ok);
        const FrameBuffer operandFromDisk = images.secondImage;

        images.mainImage.fill(1);
        images.secondImage.fill(1);
        InputFile image(file.data(), file.size());
        EXPECT_EQ(ReadMainImageFrom(image), ImageReadResult::Replaced) << file.size();
        EXPECT_TRUE(SameFrame(images.mainImage, fromDisk)) << file.size();
        InputFile operand(file.data(), file.size());
        EXPECT_EQ(ReadOperandFrom(operand), OperandResult::Ok) << file.size();
        EXPECT_TRUE(SameFrame(images.secondImage, operandFromDisk)) << file.size();
    }
}

}  // namespace
}  // namespace orvex

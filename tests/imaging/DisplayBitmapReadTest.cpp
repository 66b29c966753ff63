/*
 * Feeds ReadDisplayBitmap files built byte by byte, some well-formed and some truncated, corrupted
 * or too large for the pixel buffer. The Read helper writes the bytes to a file under the drive
 * root, presets out_ with marks, and when the read is refused it checks that the marks survive. A
 * refused file therefore must leave its target untouched. Each corrupt case starts from a fresh
 * 128 × 128 bitmap and changes one header field.
 */
#include <gtest/gtest.h>

#include <functional>

#include "imaging/DisplayTestSupport.h"
#include "imaging/Redisplay.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using testing::FileBytes;
using testing::PutLe32;
using testing::WriteFileBytes;
using Bytes = std::vector<std::uint8_t>;

// An 8-bit bottom-up BMP with a full colour table; pixel (x, y) = x + y.
Bytes MakeBitmap(std::int32_t width, std::int32_t height) {
    // Rows are padded to a multiple of 4 bytes, so a width of 130 stores 132 bytes a row.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) + 3) / 4 * 4;
    // The vector is zero-filled, which leaves the reserved, compression and colour-count fields at
    // zero without setting them.
    Bytes b(1078 + rowBytes * static_cast<std::uint32_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    PutLe32(b, 10, 1078);
    PutLe32(b, 14, 40);
    PutLe32(b, 18, static_cast<std::uint32_t>(width));
    PutLe32(b, 22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = 8;
    // Byte 2 of each blue-green-red-zero entry is red, so entry i has red i.
    for (int i = 0; i < 256; ++i) b[54 + 4 * i + 2] = static_cast<std::uint8_t>(i);  // red ramp
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b[1078 + (height - 1 - y) * rowBytes + x] = static_cast<std::uint8_t>(x + y);
    return b;
}

class DisplayBitmapReadTest : public testing::ProgramFixture {
protected:
    std::string Path() const { return driveRoot() + "/test.bmp"; }

    // Reads `bytes` as a file into a DisplayBitmap that starts with marks,
    // and checks the marks survive a refusal.
    bool Read(const Bytes& bytes) {
        WriteFileBytes(Path(), bytes);
        // Negative sizes and a pixel value of 99 are marks that a successful read of these files
        // would replace.
        out_.width = -7;
        out_.height = -9;
        out_.pixels[0] = 99;
        const bool ok = ReadDisplayBitmap(Path(), out_);
        if (!ok) {
            EXPECT_EQ(out_.width, -7);
            EXPECT_EQ(out_.height, -9);
            EXPECT_EQ(out_.pixels[0], 99);
        }
        return ok;
    }

    // Static and shared by all tests, and re-marked on every Read call.
    static inline DisplayBitmap out_;
};

TEST_F(DisplayBitmapReadTest, ReadsSaneSizesTopRowFirst) {
    struct Case {
        std::int32_t width, height;
    };
    // The display's own shapes, the guider's 500 x 290 and a width whose rows are padded.
    for (const Case& c : {Case{512, 290}, Case{512, 373}, Case{128, 128}, Case{500, 290}, Case{130, 3}}) {
        ASSERT_TRUE(Read(MakeBitmap(c.width, c.height))) << c.width << " x " << c.height;
        EXPECT_EQ(out_.width, c.width);
        EXPECT_EQ(out_.height, c.height);
        EXPECT_EQ(out_.palette[200].red, 200);
        EXPECT_EQ(out_.pixels[0], 0);
        // Pixel (width − 1, 0) holds width − 1 cut to a byte, so a width of 512 gives 255.
        EXPECT_EQ(out_.pixels[c.width - 1], static_cast<std::uint8_t>(c.width - 1));
        // Pixel (1, height − 1) holds 1 + height − 1 = height.
        EXPECT_EQ(out_.pixels[(c.height - 1) * c.width + 1], static_cast<std::uint8_t>(c.height));
    }
}

TEST_F(DisplayBitmapReadTest, MissingFileIsRefused) {
    DisplayBitmap untouched;
    untouched.width = -7;
    EXPECT_FALSE(ReadDisplayBitmap(driveRoot() + "/none.bmp", untouched));
    EXPECT_EQ(untouched.width, -7);
}

// Cuts the file at its start, inside the signature, either side of the 54-byte headers, either
// side of the 1078-byte colour table, and one byte short of the pixels.
TEST_F(DisplayBitmapReadTest, TruncatedFilesAreRefused) {
    const Bytes whole = MakeBitmap(128, 128);
    for (std::size_t keep : {std::size_t{0}, std::size_t{2}, std::size_t{53}, std::size_t{54}, std::size_t{1077},
                             std::size_t{1078}, whole.size() - 1}) {
        EXPECT_FALSE(Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep)))) << keep << " bytes";
    }
    // A short file whose size field was made to match is still short of its pixels.
    Bytes shortened(whole.begin(), whole.end() - 100);
    // Makes the size field agree with the file, so only the check on the pixel data can refuse it.
    PutLe32(shortened, 2, static_cast<std::uint32_t>(shortened.size()));
    EXPECT_FALSE(Read(shortened));
}

TEST_F(DisplayBitmapReadTest, CorruptHeadersAreRefused) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
    };
    const Case cases[] = {
        {"signature", [](Bytes& b) { b[1] = 'X'; }},
        {"size field too big", [](Bytes& b) { PutLe32(b, 2, static_cast<std::uint32_t>(b.size() + 1)); }},
        {"pixel offset past the end", [](Bytes& b) { PutLe32(b, 10, 0xFFFFFFF0u); }},
        {"pixel offset inside the colours", [](Bytes& b) { PutLe32(b, 10, 1000); }},
        {"pixel offset leaves too few pixels", [](Bytes& b) { PutLe32(b, 10, 1079); }},
        {"info header too small", [](Bytes& b) { PutLe32(b, 14, 12); }},
        {"info header past the end", [](Bytes& b) { PutLe32(b, 14, 0x7FFFFFFF); }},
        {"width 0", [](Bytes& b) { PutLe32(b, 18, 0); }},
        {"width 513", [](Bytes& b) { PutLe32(b, 18, 513); }},
        {"negative width", [](Bytes& b) { PutLe32(b, 18, 0xFFFFFF80u); }},
        {"height 0", [](Bytes& b) { PutLe32(b, 22, 0); }},
        {"height past the pixels", [](Bytes& b) { PutLe32(b, 22, 129); }},
        {"top row first (negative height)", [](Bytes& b) { PutLe32(b, 22, static_cast<std::uint32_t>(-128)); }},
        {"most negative height", [](Bytes& b) { PutLe32(b, 22, 0x80000000u); }},
        {"planes", [](Bytes& b) { b[26] = 2; }},
        {"24 bits a pixel", [](Bytes& b) { b[28] = 24; }},
        {"run-length compressed", [](Bytes& b) { PutLe32(b, 30, 1); }},
        {"257 colours", [](Bytes& b) { PutLe32(b, 46, 257); }},
    };
    for (const Case& c : cases) {
        // A fresh bitmap for each case, so only the one corrupted field can cause the refusal.
        Bytes b = MakeBitmap(128, 128);
        c.corrupt(b);
        EXPECT_FALSE(Read(b)) << c.name;
    }
}

TEST_F(DisplayBitmapReadTest, PicturesLargerThanTheBufferAreRefused) {
    // 512 x 400 is a well-formed file, but more than the 190980-byte buffer.
    EXPECT_FALSE(Read(MakeBitmap(512, 400)));
    EXPECT_TRUE(Read(MakeBitmap(512, 373)));
}

}  // namespace
}  // namespace orvex

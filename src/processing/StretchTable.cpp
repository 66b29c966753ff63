#include "processing/StretchTable.h"

#include <cstring>

#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"
#include "base/ProgressWindow.h"

namespace orvex {

std::array<std::uint16_t, STRETCH_TABLE_SIZE> stretchTable{};

namespace {

constexpr int LABEL_STRIP_WORDS = LABEL_ROWS * IMAGE_STRIDE;  // 5120
constexpr int STRETCH_BLOCKS = 16;
constexpr int BLOCK_WORDS = (IMAGE_WORDS - LABEL_STRIP_WORDS) / STRETCH_BLOCKS;  // 8960
constexpr int BLOCK_PROGRESS_STEP = 16;

// Entry value >> 1 of the table starts at byte offset value & ~1, which
// saves the shift and widening of an index.
std::uint16_t Entry(const unsigned char* tableBytes, std::uint16_t value) {
    std::uint16_t entry;
    std::memcpy(&entry, tableBytes + (value & 0xFFFE), sizeof entry);
    return entry;
}

// Plain indexed loads (a vectorised loop would be an emulated gather, which
// is slower), four words read before any is written back so the table loads
// need not wait on the stores: the compiler cannot tell the image from the
// table. The strip and the blocks are whole groups of four words.
static_assert(LABEL_STRIP_WORDS % 4 == 0 && BLOCK_WORDS % 4 == 0);

void MapWords(std::uint16_t* first, int count) {
    const auto* tableBytes = reinterpret_cast<const unsigned char*>(stretchTable.data());
    for (int i = 0; i < count; i += 4) {
        const std::uint16_t a = Entry(tableBytes, first[i]), b = Entry(tableBytes, first[i + 1]);
        const std::uint16_t c = Entry(tableBytes, first[i + 2]), d = Entry(tableBytes, first[i + 3]);
        first[i] = static_cast<std::uint16_t>(a * 2);
        first[i + 1] = static_cast<std::uint16_t>(b * 2);
        first[i + 2] = static_cast<std::uint16_t>(c * 2);
        first[i + 3] = static_cast<std::uint16_t>(d * 2);
    }
}

}  // namespace

void MapImageThroughStretchTable(std::uint16_t* image, void (*progress)(int position)) {
    if (!IsLabelled(image)) MapWords(image, LABEL_STRIP_WORDS);
    for (int block = 0; block < STRETCH_BLOCKS; ++block) {
        if (progress != nullptr) progress(BLOCK_PROGRESS_STEP * block);
        MapWords(image + LABEL_STRIP_WORDS + block * BLOCK_WORDS, BLOCK_WORDS);
    }
}

void ApplyStretchTable() {
    WaitCursor wait;
    OpenProgressWindow("CONTRAST STRETCH");
    SaveUndo();
    MapImageThroughStretchTable(images.mainImage.data(), SetProgressPosition);
    CloseProgressWindow();
    ui().RepaintMainWindow();
    Redisplay();
}

}  // namespace orvex

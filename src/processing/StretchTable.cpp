#include "processing/StretchTable.h"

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

void MapWords(std::uint16_t* first, int count) {
    for (int i = 0; i < count; ++i) {
        first[i] = static_cast<std::uint16_t>(stretchTable[first[i] >> 1] * 2);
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

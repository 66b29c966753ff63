#include "imaging/ImageCommands.h"

#include <algorithm>
#include <cstring>

#include "imaging/ProcessingHistory.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"

namespace orvex {

void CmdUndo() {
    if (!images.undoIsOfCurrentImage) return;  // a copy of an earlier picture
    std::memcpy(images.mainImage.data(), images.undoImage.data(), IMAGE_WORDS * sizeof(std::uint16_t));
    Redisplay();
    RemoveLastHistoryEntry();
}

void MirrorMainImage() {
    const int firstRow = IsLabelled(images.mainImage.data()) ? LABEL_ROWS : 0;
    // Each row is reversed as a whole 512-word row: new column c = old
    // column 511 - c, so the padding columns 510 and 511 land in 1 and 0 and
    // old column 0 becomes column 511. The rows go through secondImage and
    // are copied back from the first treated row to the end of the image.
    for (int y = firstRow; y < IMAGE_ROWS; ++y) {
        const std::uint16_t* src = images.mainImage.data() + y * IMAGE_STRIDE;
        std::reverse_copy(src, src + IMAGE_STRIDE, images.secondImage.data() + y * IMAGE_STRIDE);
    }
    const int from = firstRow * IMAGE_STRIDE;
    std::memcpy(images.mainImage.data() + from, images.secondImage.data() + from,
                (IMAGE_WORDS - from) * sizeof(std::uint16_t));
}

void CmdMirror() {
    WaitCursor wait;
    MirrorMainImage();
    Redisplay();
}

}  // namespace orvex

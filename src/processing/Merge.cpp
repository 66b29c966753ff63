#include "processing/Merge.h"

#include <algorithm>

#include "base/Messages.h"
#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "files/FileCommands.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"

namespace orvex {

MergeState merge;

namespace {

ModelessWindow* mergeWindow = nullptr;


constexpr std::uint32_t WORD_MAX = 65535;

void RefreshWindow() {
    if (mergeWindow) mergeWindow->Refresh();
}

void CloseWindow() {
    if (mergeWindow) mergeWindow->Close();
}

// to - from, kept within int for any pair of coordinates.
int Shift(std::int32_t from, std::int32_t to) {
    const std::int64_t shift = std::int64_t{to} - from;
    return static_cast<int>(std::clamp<std::int64_t>(shift, -IMAGE_WORDS, IMAGE_WORDS));
}

}  // namespace

void ResetMergeState() {
    merge = MergeState{};
    // A merge keeps the image shown now as its base before File Open loads
    // the next one.
    SetBeforeFileOpenedHook([] {
        if (pointer.mergeMode) MergeFileOpened();
    });
}

void SetMergeWindow(ModelessWindow* window) { mergeWindow = window; }

void CmdMerge() {
    if (pointer.photometryMode || pointer.rowPlotMode) {
        ShowMessage(MessageCode::PointerModesExclusive);
        return;
    }
    if (display.vyra7Geometry || display.fitToWindow) {
        ShowMessage(MessageCode::MergeGeometry);
        return;
    }
    if (pointer.mergeMode) {
        ShowMessage(MessageCode::AlreadyMerging);
        return;
    }
    merge.markingBase = 1;
    merge.mergeAverage = 0;
    merge.basePoint = {};
    merge.mergePoint = {};
    pointer.mergeMode = 1;
    if (mergeWindow) mergeWindow->Open();
}

void SetMergePoint(int x, int y) {
    MergePoint& point = merge.markingBase ? merge.basePoint : merge.mergePoint;
    point = {x, y};
    RefreshWindow();
}

void MergeFileOpened() {
    merge.markingBase = 0;
    std::copy_n(images.mainImage.begin(), IMAGE_WORDS, images.secondImage.begin());
    RefreshWindow();
}

void MergeImages(std::uint16_t* base, const std::uint16_t* mergeImage, int dx, int dy, bool average) {
    // A shift of a whole frame or more leaves no partners; keeping it there
    // keeps the index arithmetic small.
    dx = std::clamp(dx, -IMAGE_STRIDE, IMAGE_STRIDE);
    dy = std::clamp(dy, -IMAGE_ROWS, IMAGE_ROWS);
    const int firstRow = IsLabelled(base) || IsLabelled(mergeImage) ? LABEL_ROWS : 0;
    // Base columns whose partner column x + dx lies in 1..509.
    const int firstColumn = std::max(0, 1 - dx);
    const int lastColumn = std::min(IMAGE_STRIDE - 1, IMAGE_COLUMNS - 1 - dx);
    for (int y = firstRow; y < IMAGE_ROWS; ++y) {
        const int partnerRow = y + dy;
        if (partnerRow <= firstRow || partnerRow >= IMAGE_ROWS) continue;
        std::uint16_t* pixels = base + y * IMAGE_STRIDE;
        const std::uint16_t* partners = mergeImage + partnerRow * IMAGE_STRIDE;
        for (int x = firstColumn; x <= lastColumn; ++x) {
            const std::uint32_t sum = std::uint32_t{pixels[x]} + partners[x + dx];
            pixels[x] = static_cast<std::uint16_t>(average ? sum / 2 : std::min(sum, WORD_MAX));
        }
    }
    std::copy_n(base, IMAGE_WORDS, images.mainImage.begin());
}

void PressMerge() {
    if (merge.markingBase) return;  // no merge image opened yet
    pointer.mergeMode = 0;
    CloseWindow();
    MergeImages(images.secondImage.data(), images.mainImage.data(), Shift(merge.basePoint.x, merge.mergePoint.x),
                Shift(merge.basePoint.y, merge.mergePoint.y), merge.mergeAverage != 0);
    merge.mergeAverage = 0;
    // The main window redisplays on its next paint, which is asked for now.
    RequestRedisplay();
    ui().RepaintMainWindow();
}

void PressMergeCancel() {
    pointer.mergeMode = 0;
    merge.mergeAverage = 0;
    CloseWindow();
}

void ToggleMergeAverage() {
    merge.mergeAverage = !merge.mergeAverage;
    RefreshWindow();
}

void ToggleCentreOnStar() {
    merge.centreOnStar = !merge.centreOnStar;
    RefreshWindow();
}

}  // namespace orvex

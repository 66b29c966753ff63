#pragma once
// The steps every neighbourhood filter shares: wait cursor, undo copy,
// progress window, mainImage copied into secondImage, the filter computing
// its rows from mainImage into secondImage, the result copied back, the
// window closed and the image redisplayed. Pixels a filter does not compute
// (its border and the label strip) therefore keep their values.

#include <algorithm>
#include <cstdint>

#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"
#include "processing/FilterKernels.h"
#include "base/ProgressWindow.h"

namespace orvex {

constexpr const char* FILTER_PROGRESS_CAPTION = "FILTER PROGRESS";
constexpr const char* UNSHARP_PROGRESS_CAPTION = "UNSHARP MASK PROGRESS";
constexpr const char* MEDIAN_PROGRESS_CAPTION = "MEDIAN FILTER PROGRESS";

// `filterRows` is called as filterRows(source, target, startRow).
template <typename FilterRows>
void RunFilterFrame(const char* progressTitle, FilterRows filterRows) {
    WaitCursor waitCursor;
    SaveUndo();
    OpenProgressWindow(progressTitle);
    std::copy_n(images.mainImage.begin(), IMAGE_WORDS, images.secondImage.begin());
    filterRows(images.mainImage.data(), images.secondImage.data(), FilterStartRow(images.mainImage.data()));
    std::copy_n(images.secondImage.begin(), IMAGE_WORDS, images.mainImage.begin());
    CloseProgressWindow();
    Redisplay();
}

}  // namespace orvex

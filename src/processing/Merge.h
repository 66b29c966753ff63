#pragma once
// Merging two images aligned on one marked point in each. While the merge
// window is open (pointer.mergeMode) clicks on the main window mark the
// point of the base image (the one shown when the merge starts) and, after
// the merge image has been loaded with File Open, the matching point of the
// merge image. The Merge button then adds or averages the merge image onto
// the base image, shifted so that the two points meet.
//
// The logic keeps all state here; the merge window only shows it and sends
// its buttons to the functions below.

#include <cstdint>

namespace orvex {

class ModelessWindow;

struct MergePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct MergeState {
    std::int32_t markingBase = 0;   // 1: clicks mark basePoint, 0: mergePoint
    MergePoint basePoint;           // (x1, y1) in the base image
    MergePoint mergePoint;          // (x2, y2) in the merge image
    std::int32_t mergeAverage = 0;  // the Average box; cleared by every merge
    std::int32_t centreOnStar = 0;  // the Centre on Star box; kept between merges
};

extern MergeState merge;

// Back to the start-up state (the window, if any, stays installed).
void ResetMergeState();

// The merge window the logic opens, refreshes and closes; nullptr for none.
// Not owned.
void SetMergeWindow(ModelessWindow* window);

// Merge (command 111). Refuses with message 37 while photometry or the row
// plot runs, 43 in Vyra7 geometry or fit-to-window, 44 when a merge is
// already open; otherwise starts marking the base image and opens the window.
void CmdMerge();

// A click at image pixel (x, y) while merging (the pointer code has checked
// the margins and, with centreOnStar, centred it on the star): sets the
// point of the image being marked and refreshes the window.
void SetMergePoint(int x, int y);

// File Open calls this after a file is chosen and before it is read, while
// merging: the image shown now becomes the base (copied into secondImage)
// and clicks now mark the merge image.
void MergeFileOpened();

// Combines `base` with `mergeImage` shifted by (dx, dy) and copies the
// result into mainImage. Base pixel (x, y) takes partner mergeImage(x + dx,
// y + dy) when e < y + dy < 290 and 0 < x + dx < 510, where e is 10 when
// either image is labelled (else 0); rows below e and pixels without a
// partner keep the base value. With `average` the pixel becomes the half
// sum, else the sum up to 65535. `base` receives the result too, so it must
// not be mainImage; `mergeImage` may be.
void MergeImages(std::uint16_t* base, const std::uint16_t* mergeImage, int dx, int dy, bool average);

// The merge window's controls.
void PressMerge();          // merge (nothing until an image has been opened)
void PressMergeCancel();    // close, both images stay as they are
void ToggleMergeAverage();
void ToggleCentreOnStar();

}  // namespace orvex

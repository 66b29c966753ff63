/*
 * Locates a star in a box of a main-camera frame and reports failures. LocateStarQuietly does the
 * work: it picks the frame size from the guiding flags, checks and copies the box, sets the
 * background from the histogram mode, stretches what stands above it, takes the weighted centroid
 * and writes the result into stars. FindStar wraps that result as a StarFix read back from stars,
 * ShowStarNotFound decides whether a failure gets a message box, and LocateStar joins the two into
 * its 0 or 1.
 */
#include "guiding/StarLocation.h"

#include "guiding/GuidingState.h"
#include "guiding/GuidingFrame.h"
#include "guiding/StarBox.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr const char* FIND_CENTRE_TITLE = "ORVEX_K7  - Find Centre";
constexpr const char* OUTSIDE_TEXT = "Find centre failed - outside image area";
constexpr const char* NOTHING_FOUND_TEXT = "Sorry, Nothing found to centre on";

// Mode bins from here up would put the background above any pixel.
constexpr std::int32_t SATURATED_MODE_BIN = 4015;
constexpr float BACKGROUND_PER_BIN = 16.32f;
constexpr std::uint32_t FULL_SCALE = 65535;

}  // namespace

StarLocationResult LocateStarQuietly(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r) {
    // Either flag alone selects the 128-pixel guiding frame.
    const bool guidingFrame = guidingLoop.guidingFrameActive != 0 || display.guideFrameDisplay != 0;
    const int width = guidingFrame ? GUIDING_FRAME_SIZE : IMAGE_STRIDE;
    const int height = guidingFrame ? GUIDING_FRAME_SIZE : IMAGE_ROWS;
    if (!StarBoxInside(x, y, r, width, height)) return StarLocationResult::OutsideImage;

    const StarBox box = CopyStarBox(frame, width, x, y, r);
    const std::uint32_t background =
        box.modeBin < SATURATED_MODE_BIN ? static_cast<std::uint32_t>(BoxBackground(box.modeBin, BACKGROUND_PER_BIN))
                                         : FULL_SCALE;
    // This also ends every saturated box, since no 16-bit pixel is above full scale, and it keeps
    // the division below from meeting zero.
    if (box.peak <= background) return StarLocationResult::NothingFound;

    // Stretch what stands above the background so the peak reaches full scale.
    const std::uint32_t scale = FULL_SCALE / (box.peak - background);
    std::uint32_t* values = StarBoxValues();
    const int count = box.side * box.side;
    // Pixels at or below the background weigh nothing.
    for (int i = 0; i < count; ++i) values[i] = values[i] > background ? (values[i] - background) * scale : 0;

    const BoxCentroid centroid = WeightedCentroid(box.side);
    // The display flag alone selects the guiding frame but never gives tenths.
    const bool tenths = !settings.ignoreDrift && (guidingLoop.selfGuidingActive || guidingLoop.guidingFrameActive);
    const LocatedStar found = tenths ? WithTenths(x - r, y - r, centroid) : Rounded(x - r, y - r, centroid);
    // stars is written only on success; every failure returns before this and leaves it as it was.
    stars.starX = found.x;
    stars.starY = found.y;
    stars.starXTenths = found.xTenths;
    stars.starYTenths = found.yTenths;
    return StarLocationResult::Found;
}

const char* StarLocationText(StarLocationResult result) {
    switch (result) {
        case StarLocationResult::Found: break;
        case StarLocationResult::OutsideImage: return OUTSIDE_TEXT;
        case StarLocationResult::NothingFound: return NOTHING_FOUND_TEXT;
    }
    // Found, and any value not listed, gives the empty text.
    return "";
}

StarFix FindStar(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r) {
    const StarLocationResult result = LocateStarQuietly(x, y, frame, r);
    if (result != StarLocationResult::Found) return StarFix::Lost(result);
    // Read back from stars just after LocateStarQuietly wrote them.
    return StarFix::At({stars.starX, stars.starY, stars.starXTenths, stars.starYTenths});
}

void ShowStarNotFound(const StarFix& fix) {
    if (fix.Found()) return;
    // Not found is told silently while self-guiding: the loop reports it.
    if (fix.result == StarLocationResult::OutsideImage || !guidingLoop.selfGuidingActive)
        ui().MessageBox(FIND_CENTRE_TITLE, StarLocationText(fix.result));
}

int LocateStar(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r) {
    const StarFix fix = FindStar(x, y, frame, r);
    if (fix.Found()) return 0;
    ShowStarNotFound(fix);
    return 1;
}

}  // namespace orvex

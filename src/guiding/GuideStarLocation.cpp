/*
 * Finds a star's centre on a guide-camera frame: the box around the given point is checked against
 * the frame, copied out, cleared of a background taken from the box's mode bin, boosted when
 * faint, and then centroided to a tenth of a pixel. The result is written to the shared `stars`
 * guide-star fields and returned as a fix. Telling the user about a miss is a separate call,
 * ShowGuideStarNotFound.
 */
#include "guiding/GuideStarLocation.h"

#include "guiding/StarBox.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

constexpr const char* GUIDER_FIND_CENTRE_TITLE = "ORVEX_P3_USB  - Find Centre";
constexpr const char* OUTSIDE_TEXT = "Find centre failed - outside image area";

constexpr float BACKGROUND_PER_BIN = 16.64f;
constexpr std::uint32_t FAINT_PEAK = 17000;  // peaks below this are boosted
constexpr std::uint32_t FAINT_CLIP = 16384;  // boosted values from here up clip
constexpr std::uint32_t FAINT_GAIN = 4;
constexpr std::uint32_t FULL_SCALE = 65535;

}  // namespace

StarFix LocateGuideStar(std::int32_t x, std::int32_t y, const std::uint16_t* frame, std::int32_t r) {
    // The check comes before any copy or state change, so a box that leaves the frame leaves
    // `stars` as it was.
    if (!StarBoxInside(x, y, r, GUIDER_STRIDE, IMAGE_ROWS)) return StarFix::Lost(StarLocationResult::OutsideImage);

    const StarBox box = CopyStarBox(frame, GUIDER_STRIDE, x, y, r);
    const auto background = static_cast<std::uint32_t>(BoxBackground(box.modeBin, BACKGROUND_PER_BIN));
    const bool faint = box.peak < FAINT_PEAK;
    std::uint32_t* values = StarBoxValues();
    const int count = box.side * box.side;
    for (int i = 0; i < count; ++i) {
        // Values at or below the background become 0 rather than wrapping below zero in the
        // unsigned subtraction.
        std::uint32_t v = values[i] > background ? values[i] - background : 0;
        // A value of 4000 becomes 16000. The largest value boosted, 16383, gives 65532, which
        // still fits in 16 bits, and anything from 16384 up is set to full scale.
        if (faint) v = v < FAINT_CLIP ? v * FAINT_GAIN : FULL_SCALE;
        values[i] = v;
    }

    // The centroid is in box coordinates, so the box's top-left corner (x - r, y - r) is added to
    // give frame pixels.
    const LocatedStar found = WithTenths(x - r, y - r, WeightedCentroid(box.side));
    stars.guideStarX = found.x;
    stars.guideStarY = found.y;
    stars.guideStarXTenths = found.xTenths;
    stars.guideStarYTenths = found.yTenths;
    return StarFix::At(found);
}

void ShowGuideStarNotFound(const StarFix& fix) {
    if (!fix.Found()) ui().MessageBox(GUIDER_FIND_CENTRE_TITLE, OUTSIDE_TEXT);
}

}  // namespace orvex

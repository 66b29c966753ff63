/*
 * Places the main camera's 128-pixel guiding window around the picked star. It clamps the window
 * at the image edges, nudges the corner for the camera's window read, and turns the star's
 * position into window coordinates.
 */
#include "guiding/GuidingFrame.h"

#include <cstdio>

#include "base/Messages.h"
#include "base/PointerModes.h"
#include "guiding/StarPositions.h"
#include "imaging/DisplayState.h"
#include "settings/SettingsRecord.h"
#include "guiding/GuidingState.h"
#include "camera/ReadoutState.h"

namespace orvex {
namespace {

struct WindowAxis {
    std::int32_t edge;  // first column or row of the window
    std::int32_t star;  // the star's place inside the window
};

// The window along one axis of `limit` pixels around the picked position.
WindowAxis CentreWindow(std::int32_t picked, std::int32_t limit) {
    const std::int32_t h = GUIDING_FRAME_HALF;
    // For limit 510: picked 200 gives edge 136, star 64; picked 30 gives edge 0, star 30; picked
    // 480 gives edge 382, star 98.
    if (h < picked && picked < limit - h) return {picked - h, h};
    if (picked <= h) return {0, picked};
    return {limit - 2 * h, picked - (limit - 2 * h)};
}

}  // namespace

void PlaceGuidingFrame() {
    stars.previousStarX = stars.starX;
    stars.previousStarY = stars.starY;

    WindowAxis column = CentreWindow(pickedStar.pickedStarX, GUIDING_FRAME_COLUMN_LIMIT);
    WindowAxis row = CentreWindow(pickedStar.pickedStarY, GUIDING_FRAME_ROW_LIMIT);
    // Picked 201 gives edge 137, which moves to 133; 133 mod 3 is 1, so the star's column becomes
    // 65. An edge of 0 stays, and its remainder is 0.
    if (column.edge > 3) column.edge -= 4;
    if (row.edge < 156) row.edge += 6;
    const std::int32_t columnRemainder = column.edge % 3;
    column.star += columnRemainder;

    // The debug message reads the corner back from readout, so it shows what PlaceGuidingWindow
    // set.
    PlaceGuidingWindow(column.edge, row.edge);
    stars.starX = column.star;
    stars.starY = row.star;
    SetGuideFrameShown(true);

    if (settings.debugMode) {
        char text[MESSAGE_BUFFER_SIZE];
        std::snprintf(text, sizeof text,
                      "xcent=%5d, ycent = %5d, focus_x = %5d, focus_y = %5d,  xoffset = %5d, yoffset = %5d",
                      static_cast<int>(stars.starX), static_cast<int>(stars.starY),
                      static_cast<int>(readout.guidingFrameLeft), static_cast<int>(readout.guidingFrameTop),
                      static_cast<int>(columnRemainder), 0);
        ShowMessage(MessageCode::FreeText, text);
    }
}

}  // namespace orvex

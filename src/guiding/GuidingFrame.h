#pragma once
// The 128 x 128 window of the main camera around the guide star, read
// instead of the full frame while self-guiding, training with the main
// camera or focusing. Its corner is readout.guidingFrameLeft/Top; the window
// arrives in the first 16384 words of mainImage with a row pitch of 128.

#include <cstdint>

namespace orvex {

constexpr int GUIDING_FRAME_HALF = 64;
constexpr int GUIDING_FRAME_SIZE = 2 * GUIDING_FRAME_HALF;  // 128
constexpr int GUIDING_FRAME_COLUMN_LIMIT = 510;  // picked columns lie in 0..509
constexpr int GUIDING_FRAME_ROW_LIMIT = 290;

// Places the window around the picked star (pickedStar.pickedStarX/Y, full
// image coordinates): keeps the old starX, starY in previousStarX/Y, sets
// guidingFrameLeft/Top, moves starX, starY to the star's place inside the
// window and sets display.guideFrameDisplay. Near an edge the window stops
// at the edge. The corner is then nudged to suit the camera's window read:
// a left edge above 3 moves 4 columns left, a top edge below 156 moves 6
// rows down, and the star's column grows by left mod 3; the star's row stays.
// In debugMode the result is shown in a message box.
void PlaceGuidingFrame();

}  // namespace orvex

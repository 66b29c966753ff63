#pragma once
// Clicks and pointer moves on the main window: the bounds test, the
// three-pass centring on a star, the focus-frame centre and the guide-star
// pick. A click goes to the first active mode of `pointer` (row plot, merge,
// photometry, pick guide star, focus centre); what is done with the point
// belongs to that mode's own module.
//
// Coordinates are image pixels: column x, row y of the picture as shown (in
// Vyra7 geometry a shown row is scaled back to an image row here).

#include <cstdint>
#include <string>

namespace orvex {

constexpr std::int32_t PICK_MARGIN = 3;  // extra margin of a guide-star pick
constexpr int CENTRING_PASSES = 3;

// The default focus frame: centred at (248, 129).
constexpr std::int32_t DEFAULT_FRAME_LEFT = 184;
constexpr std::int32_t DEFAULT_FRAME_TOP = 65;

void LeftButtonUp(std::int32_t x, std::int32_t y);
// Only in photometry mode: records the point at the centre of the star.
void RightButtonUp(std::int32_t x, std::int32_t y);
// Only in photometry mode: shows the value under the pointer.
void PointerMove(std::int32_t x, std::int32_t y);

void CmdPickGuideStar();             // 21
void CmdFocusFrameCentre();          // 25
void CmdDefaultFocusFrameCentre();   // 26

// "x position = %5d\ny position = %5d"
std::string PositionText(std::int32_t x, std::int32_t y);

}  // namespace orvex

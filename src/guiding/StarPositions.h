#pragma once
// Where the star locators last found their star. Positions are whole pixels
// in frame coordinates plus a tenths digit 0..9 beyond the whole value (0
// when the locator rounded to whole pixels). A failed locate leaves them as
// they were.

#include <cstdint>

namespace orvex {

struct StarPositions {
    // LocateStar, on main-camera frames (full image or the guiding frame).
    std::int32_t starX = 0;
    std::int32_t starY = 0;
    std::int32_t starXTenths = 0;
    std::int32_t starYTenths = 0;

    // LocateGuideStar, on guide-camera frames.
    std::int32_t guideStarX = 0;
    std::int32_t guideStarY = 0;
    std::int32_t guideStarXTenths = 0;
    std::int32_t guideStarYTenths = 0;

    // starX, starY as they were before PlaceGuidingFrame moved them into the
    // guiding frame; the sequencer and the guiding loop put them back.
    std::int32_t previousStarX = 0;
    std::int32_t previousStarY = 0;
};

extern StarPositions stars;

// Back to the start-up values.
void ResetStarPositions();

// The writes from outside guiding's locators: starX, starY put back where
// they were before the guiding frame moved them (previousStarX/Y), or set
// to where the next search starts (the picked star).
void RestoreStarBeforeGuidingFrame();
void SearchStarFrom(std::int32_t x, std::int32_t y);

}  // namespace orvex

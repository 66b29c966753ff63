#pragma once
// Guiding through a passing cloud: what a guiding loop does with each frame
// while its star may be hidden. With a wait of 0 s a lost star ends guiding
// at once, as it always has. With a wait of N s guiding holds still instead:
// no correction, the exposure going on, the search box left where the star
// was, until the star is found again as bright as it was before the cloud
// (the loop then resumes from there, its jump filter measuring against the
// last good place) or N s have passed (the loop ends as for a lost star).
// Pure rules over the frames' outcomes, so a cloud can be played as a table.

#include <cstdint>
#include <string>

namespace orvex {

// A found star counts as back when its peak and its signal-to-noise reach
// this share of what the frames before the cloud had.
constexpr double LOST_STAR_RETURN_SHARE = 0.5;
// A background spread below this (a noiseless frame, or one whose values
// are coarse steps) says nothing of a star's signal-to-noise: the ratio
// would leap from frame to frame. It is reckoned against this instead.
constexpr double LOST_STAR_NOISE_FLOOR = 2.0;
// The frames before the cloud are remembered as a running mean of this
// weight for the newest.
constexpr double LOST_STAR_NORMAL_WEIGHT = 0.2;

// One frame's star as the locator saw it.
struct StarSighting {
    bool found = false;  // the locator found something in the box
    double peak = 0;     // its brightest pixel above the background
    double snr = 0;      // peak over the background's noise
};

enum class LostStarAction {
    Guide,  // a good star: correct as usual
    Wait,   // hidden: no correction, the box stays, the exposure goes on
    End,    // lost for good: end as a lost star ends guiding
};

struct LostStarWait {
    std::int32_t waitSec = 0;       // the guiding preference
    std::int64_t lostSinceMs = -1;  // the first frame without the star; -1 while it is seen
    double normalPeak = 0, normalSnr = 0;  // of the good frames so far (0: none yet)
    std::int32_t lostFrames = 0;    // in the wait in hand
};

// The rule for the frame taken at `nowMs`. The first good frames set what
// normal is; a star fainter than LOST_STAR_RETURN_SHARE of it counts as lost
// (a cloud thins it before it hides it).
LostStarAction NextLostStarAction(LostStarWait& wait, const StarSighting& fix, std::int64_t nowMs);

// "Star lost - waiting (12 s)" while waiting, the whole seconds since the
// star was lost; "" otherwise.
std::string LostStarCaption(const LostStarWait& wait, std::int64_t nowMs);

}  // namespace orvex

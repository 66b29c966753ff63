// Guiding through a cloud, frame by frame: when it waits, when it resumes
// and when it gives up.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "guiding/LostStarWait.h"

namespace orvex::testing {
namespace {

// A sighting is found-or-not, a peak and a third measure. THIN has 30% of GOOD's peak and is
// treated as lost although found. BACK, at 75%, is enough to resume.
constexpr StarSighting GOOD{true, 20000, 80};
constexpr StarSighting THIN{true, 6000, 20};   // a cloud coming: found, but faint
constexpr StarSighting NONE{false, 0, 0};
constexpr StarSighting BACK{true, 15000, 60};  // three quarters of normal

struct Frame {
    std::int64_t atMs;
    StarSighting fix;
    LostStarAction expected;
    const char* caption;
};

// Feeds the frames in order to one wait state, checking the action and caption at each frame's
// time.
void Play(LostStarWait& wait, std::initializer_list<Frame> frames) {
    for (const Frame& f : frames) {
        EXPECT_EQ(NextLostStarAction(wait, f.fix, f.atMs), f.expected) << "frame at " << f.atMs;
        EXPECT_EQ(LostStarCaption(wait, f.atMs), f.caption) << "frame at " << f.atMs;
    }
}

TEST(LostStarWaitTest, WithoutAWaitTheFirstLostFrameEndsGuidingAsAlways) {
    LostStarWait wait;
    // The default wait is 0 s, so the first lost frame ends guiding, though the caption still
    // reads a 0 s wait.
    Play(wait, {{0, GOOD, LostStarAction::Guide, ""}, {2000, NONE, LostStarAction::End, "Star lost - waiting (0 s)"}});
}

TEST(LostStarWaitTest, AThirtySecondCloudIsWaitedThroughAndGuidingResumesWhenTheStarIsBack) {
    LostStarWait wait{60};
    // Seconds count from the first lost frame, at 4000 ms, and truncate: 16500 ms shows 12 s. The
    // star's return resets lostFrames to 0.
    Play(wait, {
                   {0, GOOD, LostStarAction::Guide, ""},
                   {2000, GOOD, LostStarAction::Guide, ""},
                   {4000, THIN, LostStarAction::Wait, "Star lost - waiting (0 s)"},
                   {6000, NONE, LostStarAction::Wait, "Star lost - waiting (2 s)"},
                   {16500, NONE, LostStarAction::Wait, "Star lost - waiting (12 s)"},
                   {34000, THIN, LostStarAction::Wait, "Star lost - waiting (30 s)"},
                   {36000, BACK, LostStarAction::Guide, ""},
               });
    EXPECT_EQ(wait.lostFrames, 0);
}

TEST(LostStarWaitTest, PastTheWaitGuidingEnds) {
    LostStarWait wait{20};
    // At exactly 20 s it still waits; at 22 s, past the 20 s limit, it ends. All three lost frames
    // stay counted.
    Play(wait, {
                   {0, GOOD, LostStarAction::Guide, ""},
                   {2000, NONE, LostStarAction::Wait, "Star lost - waiting (0 s)"},
                   {22000, NONE, LostStarAction::Wait, "Star lost - waiting (20 s)"},
                   {24000, THIN, LostStarAction::End, "Star lost - waiting (22 s)"},
               });
    EXPECT_EQ(wait.lostFrames, 3);
}

TEST(LostStarWaitTest, NormalFollowsTheGoodFramesSoASlowlyFadingStarIsNotLost) {
    LostStarWait wait{30};
    double peak = 20000;
    // The peak falls 3% a frame, to about 41% of its start by the thirtieth frame. Each frame
    // stays near the one before, so guiding never stops.
    for (std::int64_t t = 0; t < 60000; t += 2000, peak *= 0.97)
        EXPECT_EQ(NextLostStarAction(wait, {true, peak, peak / 250}, t), LostStarAction::Guide) << t;
}

}  // namespace
}  // namespace orvex::testing

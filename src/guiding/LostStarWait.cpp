/*
 * Decides for each frame whether to guide, wait or end. A good frame updates the normal brightness
 * and clears the loss; any other frame starts or continues the loss timer.
 */
#include "guiding/LostStarWait.h"

#include <string>

namespace orvex {
namespace {

bool AsBrightAsBefore(const LostStarWait& wait, const StarSighting& fix) {
    if (!fix.found) return false;
    if (wait.normalPeak <= 0) return true;  // nothing to compare with yet
    // Both must reach the share: with a normal peak of 1000, a found star of peak 400 is not back.
    return fix.peak >= LOST_STAR_RETURN_SHARE * wait.normalPeak && fix.snr >= LOST_STAR_RETURN_SHARE * wait.normalSnr;
}

void Remember(LostStarWait& wait, const StarSighting& fix) {
    if (wait.normalPeak <= 0) {
        wait.normalPeak = fix.peak;
        wait.normalSnr = fix.snr;
        return;
    }
    // This is a running mean: a normal of 1000 and a new peak of 500 give 900.
    wait.normalPeak += LOST_STAR_NORMAL_WEIGHT * (fix.peak - wait.normalPeak);
    wait.normalSnr += LOST_STAR_NORMAL_WEIGHT * (fix.snr - wait.normalSnr);
}

}  // namespace

LostStarAction NextLostStarAction(LostStarWait& wait, const StarSighting& fix, std::int64_t nowMs) {
    if (AsBrightAsBefore(wait, fix)) {
        Remember(wait, fix);
        wait.lostSinceMs = -1;
        wait.lostFrames = 0;
        return LostStarAction::Guide;
    }
    if (wait.lostSinceMs < 0) wait.lostSinceMs = nowMs;
    ++wait.lostFrames;
    // The wait must be strictly exceeded: with 10 s and the star lost at 0, a frame at 10000 ms
    // still waits and one at 10001 ms ends. A wait of 0 ends on the first miss.
    if (wait.waitSec <= 0 || nowMs - wait.lostSinceMs > std::int64_t{wait.waitSec} * 1000) return LostStarAction::End;
    return LostStarAction::Wait;
}

std::string LostStarCaption(const LostStarWait& wait, std::int64_t nowMs) {
    if (wait.lostSinceMs < 0) return {};
    return "Star lost - waiting (" + std::to_string((nowMs - wait.lostSinceMs) / 1000) + " s)";
}

}  // namespace orvex

#include "autoguiding/TrainingPulse.h"

#include <string>

#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"

namespace orvex {

void PulseTrainingMove(Compass way, std::int32_t pulseMs) {
    if (pulseMs <= 0) return;
    PulseLx200({DirectionLetter(way), pulseMs});
    // The gears of that axis are now taken up this way: the first correction
    // the other way after training must take up the play again.
    SetLastDirection(way == Compass::East || way == Compass::West, DirectionLetter(way));
}

void NoteTrainingMove(const TrainingMove& move, const TrainingFix& fix) {
    const std::string pulse = std::string(1, DirectionLetter(move.way)) + " " + std::to_string(move.pulseMs) + " ms";
    const std::string star = fix.found ? "star at " + std::to_string(fix.position.x) + " " + std::to_string(fix.position.y)
                                       : std::string("star lost");
    NoteGuidingEvent("training move", pulse + "; " + star);
}

}  // namespace orvex

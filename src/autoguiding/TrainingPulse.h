#pragma once
// The pulse of a training move, and its line in the guide log, shared by
// both trainings.

#include <cstdint>

#include "guiding/GuiderTraining.h"
#include "guiding/TelescopeDrive.h"

namespace orvex {

// Runs PulseLx200 toward DirectionLetter(way) (so the swap options apply)
// for `pulseMs`; it hands over to the control box when that drives. A length of 0 or less sends nothing.
void PulseTrainingMove(Compass way, std::int32_t pulseMs);

// Writes a training move and where the star was found after it into the
// guide log.
void NoteTrainingMove(const TrainingMove& move, const TrainingFix& fix);

}  // namespace orvex

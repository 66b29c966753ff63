/*
 * Defines the camera command's run state; a reset assigns a fresh SequencerState, so every field
 * returns to its initializer.
 */
#include "sequencer/SequencerState.h"

namespace orvex {

SequencerState sequencer;

void ResetSequencerState() { sequencer = SequencerState{}; }

}  // namespace orvex

/*
 * Defines the single sequencer flags object; a reset assigns a fresh default-constructed one.
 */
#include "camera/SequencerFlags.h"

namespace orvex {

SequencerFlags sequencerFlags;

void ResetSequencerFlags() { sequencerFlags = SequencerFlags{}; }

}  // namespace orvex

/*
 * Holds the globals for series merging and frame processing, and ResetFrameProcessingState puts
 * both back to their default values.
 */
#include "sequencer/FrameProcessingState.h"

namespace orvex {

SeriesMergeState mergeState;
FrameProcessingState frameProcessing;

void ResetFrameProcessingState() {
    mergeState = SeriesMergeState{};
    frameProcessing = FrameProcessingState{};
}

}  // namespace orvex

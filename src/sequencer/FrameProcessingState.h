#pragma once
// The state of the per-frame processing of a run of exposures
// (sequencer/FrameProcessing.h): the "slew and sum" merge of a series
// (mergeState) and what the calibration and finishing steps remember
// between frames (frameProcessing). The Merging window's own state is
// processing/Merge.h's `merge`, which has nothing to do with this.

#include <array>
#include <cstdint>


namespace orvex {

constexpr int PROFILE_LENGTH = 100;  // rows or columns of the profile band
using Profile = std::array<std::int32_t, PROFILE_LENGTH>;

struct SeriesMergeState {
    // MergeByStar: the star in the previous frame of the series (starRefX 0
    // means no frame yet), its position found in the newest frame, and the
    // frame's pixel at the star in the first frame. starRefPeak outlives a
    // camera command (ResetSeriesMergeState keeps it).
    std::int32_t starRefX = 0;
    std::int32_t starRefY = 0;
    std::int32_t starNewX = 0;
    std::int32_t starNewY = 0;
    std::int32_t starRefPeak = 0;

    // MergeByProfiles: the shift of the series so far (the newest frame
    // against the first), the first row of the band less 100 (0, 10 or 20),
    // the mean of the first frame's first 10,000 words (0 means no frame
    // yet), and the row and column profiles of the band: the reference
    // (the previous frame's) and the newest frame's.
    std::int32_t shiftX = 0;
    std::int32_t shiftY = 0;
    std::int32_t bandTop = 0;
    std::int32_t referenceMean = 0;
    Profile rowProfile{};
    Profile columnProfile{};
    Profile newRowProfile{};
    Profile newColumnProfile{};
};

extern SeriesMergeState mergeState;

struct FrameProcessingState {
    // Whether the frame cached by the last load may be used (meaningful
    // while sequencer.darkLoaded or flatLoaded is set). A FITS file the
    // reader refused is not read again in the same camera command, and
    // the buffer, which still holds whatever it held before, is not used.
    std::int32_t darkUsable = 1;
    std::int32_t flatUsable = 1;
};

extern FrameProcessingState frameProcessing;

// Both structs back to their start-up values (starRefPeak 0 too).
void ResetFrameProcessingState();

}  // namespace orvex

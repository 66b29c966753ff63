#pragma once
// What happens to each new main-camera frame in a run of exposures, after
// the read into images.mainImage: automatic dark subtraction, automatic
// flat fielding, "slew and sum" merging of a series, and finishing
// (history lines, redisplay, automatic FITS save). The camera dialog's
// switches (cameraDialog) choose the steps; the sequencer calls them in the
// order ProcessNewFrame gives.

#include <cstdint>

namespace orvex {

// A calibration frame's load and use. The values are the ones the
// sequencer's messages are chosen by.
enum class [[nodiscard]] CalibrationResult {
    Ok = 0,
    FitsReadFailed = 1,  // the FITS reader refused the file; its message is shown
    CannotOpen = 11,
    NotAFrame = 12,      // a size that is neither a raw image nor a FITS frame
};

// Loads the dark frame (sequencer.darkLoaded is 0) into images.undoImage
// from files.darkFramePath, then subtracts it from mainImage.
CalibrationResult AutoSubtractDark();
// Loads the flat frame (sequencer.flatLoaded is 0) into images.flatImage
// from files.flatFramePath, then flat-fields rows 5..289 of mainImage.
CalibrationResult AutoApplyFlat();

enum class [[nodiscard]] MergeResult {
    Merged = 0,       // merged, or the first frame of the series taken
    Rejected = 1,     // the frame did not match; mainImage shows the merge so far
    NoStructure = 2,  // (by profiles) the first frame has nothing to align on
};

// New frame = mainImage, accumulator = secondImage.
MergeResult MergeByStar();
MergeResult MergeByProfiles();

// The merge state of one camera command back to "no frame yet" (the
// reference star's peak is kept). The sequencer calls it at the start and
// the end of every camera command.
void ResetSeriesMergeState();

// The steps after the read, in their order, with the sequencer's messages:
// the dark when cameraDialog.autoRemoveDark is set, the flat when
// autoApplyFlat is set, then the merge when sequencer.autoMerge is set,
// continuousMode is off and no exposure of the run was self-guided (a
// rejected merge ends the series: numberOfExposures = 1).
void ProcessNewFrame();

// Stamps the end time, writes the history lines of the switches, restores
// the cursor, redisplays, and saves the frame automatically when
// cameraDialog.autoSaveImage is set.
void FinishFrame();

}  // namespace orvex

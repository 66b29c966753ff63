#pragma once
// What happens to each new main-camera frame in a run of exposures, after
// its read: automatic dark subtraction, automatic flat fielding, "slew and
// sum" merging of a series, and finishing (history lines, redisplay,
// automatic FITS save). Each step takes the run state and the frame it works
// on (a full frame of IMAGE_WORDS words at stride 512; the camera command
// passes the program's picture, images.mainImage). The camera dialog's
// switches (cameraDialog) choose the steps; the sequencer calls them in the
// order ProcessNewFrame gives.

#include <cstdint>
#include <span>

#include "sequencer/SequencerState.h"

namespace orvex {

class InputFile;

// A calibration frame's load and use. The values are the ones the
// sequencer's messages are chosen by.
enum class [[nodiscard]] CalibrationResult {
    Ok = 0,
    FitsReadFailed = 1,  // the FITS reader refused the file; its message is shown
    CannotOpen = 11,
    NotAFrame = 12,      // a size that is neither a raw image nor a FITS frame
};

// Loads the dark frame (run.darkLoaded is 0) into images.undoImage, where
// it is kept for the rest of the command, from fileChoices.darkFramePath
// ("c:\dark.def" when empty), then subtracts it from `frame`. The file's size tells its kind: a raw image
// file of 295,800 or 261,120 bytes (rows 256..289 of the short form and the
// padding words 510, 511 of every row become 0), or a 16-bit FITS file of
// this program, 305,280 or 303,040 bytes (message 12 and FitsReadFailed
// when the reader refuses it); any other size, the 8-bit FITS form
// included, is NotAFrame. Neither CannotOpen nor NotAFrame shows a message
// (the sequencer does). While darkLoaded is set the cached frame is used
// without opening the file; after FitsReadFailed it is not used at all
// (FitsReadFailed again, no message).
CalibrationResult AutoSubtractDark(const SequencerState& run, std::span<std::uint16_t> frame);
// The same for the flat frame: into images.flatImage from
// fileChoices.flatFramePath ("c:\flat.def" when empty) while
// run.flatLoaded is 0, then flat-fields rows 5..289 of `frame` to the
// flat's level (processing/Calibration.h).
CalibrationResult AutoApplyFlat(const SequencerState& run, std::span<std::uint16_t> frame);
// The load both use, from a file open at its start (or bytes in memory)
// into `target` (a full frame buffer): the kinds and results above, but for
// CannotOpen, which only a file that did not open gives.
CalibrationResult LoadCalibrationFrame(InputFile& file, std::uint16_t* target);

enum class [[nodiscard]] MergeResult {
    Merged = 0,       // merged, or the first frame of the series taken
    Rejected = 1,     // the frame did not match; it now holds the merge so far
    NoStructure = 2,  // (by profiles) the first frame has nothing to align on
    // (by star) the first frame has no star where the merge looks for it
    // (stars.starX, starY: the picked star); the frame stays as it was read
    // and the next one is taken as the first again.
    StarBoxOutside = 3,   // the box around that place leaves the image
    NothingToCentreOn = 4,
};

// `frame` is the new frame, `accumulator` the sum so far (the camera
// command's is images.secondImage); each new frame is divided by
// run.seriesLength before it is added when cameraDialog.averageExposures is
// set. Both are full frames. State: mergeState
// (sequencer/FrameProcessingState.h).
//
// MergeByStar: the first frame of the series becomes the accumulator and
// its star is located (three LocateStar runs from stars.starX, starY;
// StarBoxOutside or NothingToCentreOn when the first finds none). Each
// later frame's star is located from the previous one; a peak pixel more
// than 3 times or less than 0.3 times the first frame's is Rejected (the
// accumulator is copied into `frame`). Otherwise the accumulator, moved
// by the star's shift, is added to the frame (saturating at 65535; pixels
// whose source lies outside rows 1..289, columns 1..509 keep the new
// frame's value) and the result becomes the accumulator.
MergeResult MergeByStar(const SequencerState& run, std::span<std::uint16_t> frame,
                        std::span<std::uint16_t> accumulator);
// MergeByProfiles: the first frame sets the band (100 rows from row 100,
// 110 or 120, columns 200..299; NoStructure when its largest pixel reaches
// 400 x the frame's high-byte mode in none of them) and its row and column
// profiles. Later frames are matched on those profiles (-10..10 pixels),
// Rejected when the band has too little structure, else added onto the
// accumulator in the first frame's geometry. Sets images.backgroundLevel
// to the high-byte mode.
MergeResult MergeByProfiles(const SequencerState& run, std::span<std::uint16_t> frame,
                            std::span<std::uint16_t> accumulator);

// The merge state of one camera command back to "no frame yet" (the
// reference star's peak is kept). The sequencer calls it at the start and
// the end of every camera command.
void ResetSeriesMergeState();

// The steps after the read of `frame`, in their order, with the
// sequencer's messages: the dark when cameraDialog.autoRemoveDark is set,
// the flat when autoApplyFlat is set, then the merge (into
// images.secondImage) when run.autoMerge is set,
// continuousMode is off and no exposure of the run was self-guided (a
// rejected merge ends the series: numberOfExposures = 1).
// Messages: 3 or 4 for a dark frame that cannot be opened or has the wrong
// size (darkLoaded stays 0: the next frame tries again), 5 or 6 for the
// flat frame likewise; otherwise run.darkLoaded, flatLoaded are set.
// The merge runs while nobody may be at the telescope, so it never waits for
// a box: what it finds goes to the status bar and the frame goes on to be
// finished and saved. Rejected gives the text of message 33, NoStructure
// that of 34; a first frame without its star gives the star locator's text
// and asks for a star to be picked (the series goes on unmerged).
void ProcessNewFrame(SequencerState& run, std::span<std::uint16_t> frame);

// Stamps the end time (exposureEndTime), writes the history lines of the
// switches ("Dark Frame Subtracted", "Flatfield Applied") for `frame`,
// restores the cursor (run.cursorBeforeWait, which the sequencer sets when
// it shows the wait cursor), shows `frame` (Redisplay), and saves it
// automatically as the next IMG<n>.FIT when cameraDialog.autoSaveImage is
// set (message 22 when the file cannot be written).
void FinishFrame(const SequencerState& run, std::span<const std::uint16_t> frame);

}  // namespace orvex

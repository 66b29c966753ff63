#pragma once
// The calibration commands of the Merging menu. Each chooses an image file,
// reads it into secondImage as the operand, takes the undo copy and changes
// mainImage with the wait cursor shown, then redisplays. Cancel, or a file
// that cannot be read (the reader has said why), changes nothing.

namespace orvex {

constexpr const char* DARK_FRAME_HISTORY = "Dark Frame Subtracted";
constexpr const char* FLAT_FIELD_HISTORY = "Flat Field Applied";
constexpr const char* FLAT_FIELD_PROGRESS_CAPTION = "FLAT FIELD PROGRESS";
constexpr int FLAT_FIELD_PROGRESS_START = 10;

void CmdSubtractImage();      // 110: SubtractDarkFrame, history line
void CmdApplyFlatField();     // 115: flat field with its progress window, history line
void CmdAverageWithFile();    // 123: AverageImages, no history line

// Applies the flat field in secondImage to mainImage: rows 1..289, or
// 11..289 of a labelled image, one progress step a row from 10.
void ApplyFlatFieldToMainImage();

}  // namespace orvex

// Automatic dark subtraction and flat fielding of each new frame, with the
// calibration frames read once per camera command and kept in the image
// store (the dark in undoImage, the flat in flatImage).

#include <string>

#include "base/Messages.h"
#include "files/FileCommands.h"
#include "files/FitsReader.h"
#include "files/ImageFileSizes.h"
#include "files/RawImageFile.h"
#include "imaging/ImageStore.h"
#include "platform/InputFile.h"
#include "processing/Calibration.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/FrameProcessingState.h"

namespace orvex {
namespace {

constexpr const char* DEFAULT_DARK_FRAME_PATH = "c:\\dark.def";
constexpr const char* DEFAULT_FLAT_FRAME_PATH = "c:\\flat.def";
constexpr int FLAT_FIRST_ROW = 5;

std::string PathOrDefault(const std::string& path, const char* fallback) { return path.empty() ? fallback : path; }

// Loads the frame when the run has not yet (`loaded` 0) and notes whether
// it may be used. Ok when the cached frame is there to be used.
CalibrationResult EnsureLoaded(std::int32_t loaded, std::int32_t& usable, const std::string& path,
                               std::uint16_t* target) {
    if (loaded) return usable ? CalibrationResult::Ok : CalibrationResult::FitsReadFailed;
    InputFile file(path);
    const CalibrationResult result = LoadCalibrationFrame(file, target);
    usable = result == CalibrationResult::Ok;
    return result;
}

}  // namespace

// The kind is told by the file's size:
// - a raw image file (295,800 or 261,120 bytes): every row it holds, the
//   padding words 510 and 511 of each row 0, and for the short form rows
//   256..289 all 0, so nothing of the buffer's earlier contents remains;
// - a 72-card 16-bit FITS file as written now (305,280 bytes) or earlier
//   (303,040): through the operand reader; when it refuses the file,
//   message 12 and FitsReadFailed;
// - anything else: NotAFrame (the 8-bit FITS form among them, since the
//   operand reader takes 16-bit data only).
CalibrationResult LoadCalibrationFrame(InputFile& file, std::uint16_t* target) {
    if (!file.IsOpen()) return CalibrationResult::CannotOpen;
    const std::int64_t size = file.Size();
    if (IsRawFileSize(size)) {
        ReadRawImage(file, target);
        return CalibrationResult::Ok;
    }
    if (!IsOperandFitsSize(size)) return CalibrationResult::NotAFrame;
    if (ReadFitsOperand(file, target) != FitsReadResult::Ok) {
        ShowMessage(MessageCode::NotAValidVyraFile);
        return CalibrationResult::FitsReadFailed;
    }
    return CalibrationResult::Ok;
}

CalibrationResult AutoSubtractDark(const SequencerState& run, std::span<std::uint16_t> frame) {
    const std::string path = PathOrDefault(fileChoices.darkFramePath, DEFAULT_DARK_FRAME_PATH);
    const bool loading = !run.darkLoaded;
    const CalibrationResult result =
        EnsureLoaded(run.darkLoaded, frameProcessing.darkUsable, path, images.undoImage.data());
    if (result != CalibrationResult::Ok) return result;
    // The undo copy holds the dark frame now, not an earlier image: Undo
    // must not offer it.
    if (loading) images.undoIsOfCurrentImage = false;
    SubtractDarkFrame(frame.data(), images.undoImage.data());
    return CalibrationResult::Ok;
}

CalibrationResult AutoApplyFlat(const SequencerState& run, std::span<std::uint16_t> frame) {
    const std::string path = PathOrDefault(fileChoices.flatFramePath, DEFAULT_FLAT_FRAME_PATH);
    const CalibrationResult result =
        EnsureLoaded(run.flatLoaded, frameProcessing.flatUsable, path, images.flatImage.data());
    if (result != CalibrationResult::Ok) return result;
    const double level = FlatFieldLevel(images.flatImage.data());
    for (int row = FLAT_FIRST_ROW; row < IMAGE_ROWS; ++row)
        ApplyFlatFieldRow(frame.data(), images.flatImage.data(), level, row);
    return CalibrationResult::Ok;
}

}  // namespace orvex

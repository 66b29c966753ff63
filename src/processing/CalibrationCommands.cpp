#include "processing/CalibrationCommands.h"

#include "files/FileCommands.h"
#include "files/ImageFileReader.h"
#include "imaging/ProcessingHistory.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"
#include "processing/Calibration.h"
#include "base/ProgressWindow.h"

namespace orvex {

namespace {

// Row 0 is left alone; a labelled image keeps its strip and the row after it.
constexpr int FLAT_FIRST_ROW = 1;
constexpr int FLAT_FIRST_ROW_LABELLED = 11;

// The common steps: choose and read the operand, then the operation on
// mainImage between the undo copy and the redisplay. `history` is null for
// an operation that leaves no history line.
template <typename Operation>
void RunWithOperandFile(Operation operation, const char* history) {
    FileDialogResult chosen = ChooseExistingFile(CHOOSE_FILTER);
    if (!chosen.accepted) return;
    if (ReadOperandFile(chosen.path) != OperandResult::Ok) return;
    WaitCursor wait;
    SaveUndo();
    operation();
    if (history) AppendHistory(history);
    Redisplay();
}

}  // namespace

void ApplyFlatFieldToMainImage() {
    std::uint16_t* image = images.mainImage.data();
    const std::uint16_t* flat = images.secondImage.data();
    const double level = FlatFieldLevel(flat);
    OpenProgressWindow(FLAT_FIELD_PROGRESS_CAPTION);
    int position = FLAT_FIELD_PROGRESS_START;
    for (int row = IsLabelled(image) ? FLAT_FIRST_ROW_LABELLED : FLAT_FIRST_ROW; row < IMAGE_ROWS; ++row) {
        SetProgressPosition(position++);
        ApplyFlatFieldRow(image, flat, level, row);
    }
    CloseProgressWindow();
}

void CmdSubtractImage() {
    RunWithOperandFile([] { SubtractDarkFrame(images.mainImage.data(), images.secondImage.data()); },
                       DARK_FRAME_HISTORY);
}

void CmdApplyFlatField() { RunWithOperandFile(ApplyFlatFieldToMainImage, FLAT_FIELD_HISTORY); }

void CmdAverageWithFile() {
    RunWithOperandFile([] { AverageImages(images.mainImage.data(), images.secondImage.data()); }, nullptr);
}

}  // namespace orvex

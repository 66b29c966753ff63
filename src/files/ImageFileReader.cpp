#include "files/ImageFileReader.h"

#include "base/Messages.h"
#include "files/FitsFields.h"
#include "files/FitsReader.h"
#include "files/ImageFileSizes.h"
#include "platform/InputFile.h"
#include "files/RawImageFile.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

int FitsKindOf(ImageFileKind kind) {
    switch (kind) {
        case ImageFileKind::FitsKind1: return FITS_KIND_ONE_BLOCK_SHORT;
        case ImageFileKind::FitsKind2: return FITS_KIND_ONE_BLOCK;
        case ImageFileKind::FitsEightBit: return FITS_KIND_EIGHT_BIT;
        default: return FITS_KIND_CURRENT;
    }
}

bool ReadFitsIntoMain(const std::string& title, ImageFileKind kind) {
    const FitsReadResult result = ReadFits(title, FitsKindOf(kind));
    if (result == FitsReadResult::Failed) ShowMessage(MessageCode::FitsLoadFailed);
    else if (result == FitsReadResult::NotOurs) ShowMessage(MessageCode::FitsNotSavedByProgram);
    return result == FitsReadResult::Ok;
}

}  // namespace

ImageOpenResult ReadImageFile(const std::string& title, const std::string& shownName) {
    WaitCursor wait;
    bool replaced = false;
    {
        InputFile file(title);
        if (!file.IsOpen()) {
            ShowMessage(MessageCode::VyraFileOpenFailed);
        } else {
            ImageFileKind kind = ImageFileKindForSize(file.Size());
            if (kind == ImageFileKind::Unknown) {
                ShowMessage(MessageCode::NotVyraOrFitsFile);
                return ImageOpenResult::Unchanged;
            }
            ClearFitsFields();
            if (kind == ImageFileKind::Raw || kind == ImageFileKind::ShortRaw) {
                ReadRawImage(file, images.mainImage.data());
                MainImageReplaced();
                replaced = true;
            } else {
                file.Close();
                replaced = ReadFitsIntoMain(title, kind);
            }
        }
    }
    // The caption names the picture shown, so a failed open leaves it.
    if (replaced) display.currentFileName = shownName.empty() ? title : shownName;
    Redisplay();
    return replaced ? ImageOpenResult::Opened : ImageOpenResult::Unchanged;
}

OperandResult ReadOperandFile(const std::string& title) {
    WaitCursor wait;
    InputFile file(title);
    if (!file.IsOpen()) {
        ShowMessage(MessageCode::VyraFileOpenFailed);
        return OperandResult::Failed;
    }
    if (IsRawFileSize(file.Size())) {
        ReadRawImage(file, images.secondImage.data());
        return OperandResult::Ok;
    }
    bool fits = IsOperandFitsSize(file.Size());
    file.Close();
    if (fits && ReadFitsOperand(title, images.secondImage.data()) == FitsReadResult::Ok) return OperandResult::Ok;
    ShowMessage(MessageCode::NotAValidVyraFile);
    return OperandResult::Failed;
}

}  // namespace orvex

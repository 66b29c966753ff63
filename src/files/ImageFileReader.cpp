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
        default: return FITS_KIND_CURRENT;
    }
}

void ReadFitsIntoMain(const std::string& title, ImageFileKind kind) {
    const FitsReadResult result = ReadFits(title, FitsKindOf(kind));
    if (result == FitsReadResult::Failed) ShowMessage(MessageCode::FitsLoadFailed);
    else if (result == FitsReadResult::NotOurs) ShowMessage(MessageCode::FitsNotSavedByProgram);
}

}  // namespace

void ReadImageFile(const std::string& title, const std::string& shownName) {
    display.currentFileName = shownName.empty() ? title : shownName;
    WaitCursor wait;
    {
        InputFile file(title);
        if (!file.IsOpen()) {
            ShowMessage(MessageCode::VyraFileOpenFailed);
        } else {
            ImageFileKind kind = ImageFileKindForSize(file.Size());
            if (kind == ImageFileKind::Unknown) {
                ShowMessage(MessageCode::NotVyraOrFitsFile);
                return;
            }
            ClearFitsFields();
            if (kind == ImageFileKind::Raw || kind == ImageFileKind::ShortRaw) {
                ReadRawImage(file, images.mainImage.data());
            } else {
                file.Close();
                ReadFitsIntoMain(title, kind);
            }
        }
    }
    Redisplay();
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

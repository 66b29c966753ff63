/*
 * Reads image files chosen by their exact size. ReadImageFile opens the file and hands it to
 * ReadMainImageFrom, which sends raw sizes to ReadRawImage and FITS sizes through FitsKindOf to
 * ReadFits; it then sets the caption and redisplays. The operand readers fill secondImage instead,
 * take only raw files and the 72-card 16-bit FITS forms, and neither set the caption nor
 * redisplay.
 */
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

// Only FITS kinds reach this, since ReadMainImageFrom handles Raw, ShortRaw and Unknown first;
// FitsKind3 falls to the default, the current reader kind.
int FitsKindOf(ImageFileKind kind) {
    switch (kind) {
        case ImageFileKind::FitsKind1: return FITS_KIND_ONE_BLOCK_SHORT;
        case ImageFileKind::FitsKind2: return FITS_KIND_ONE_BLOCK;
        case ImageFileKind::FitsEightBit: return FITS_KIND_EIGHT_BIT;
        default: return FITS_KIND_CURRENT;
    }
}

bool ReadFitsIntoMain(InputFile& file, ImageFileKind kind) {
    const FitsReadResult result = ReadFits(file, FitsKindOf(kind));
    if (result == FitsReadResult::Failed) ShowMessage(MessageCode::FitsLoadFailed);
    else if (result == FitsReadResult::NotOurs) ShowMessage(MessageCode::FitsNotSavedByProgram);
    return result == FitsReadResult::Ok;
}

}  // namespace

ImageReadResult ReadMainImageFrom(InputFile& file) {
    ImageFileKind kind = ImageFileKindForSize(file.Size());
    if (kind == ImageFileKind::Unknown) {
        ShowMessage(MessageCode::NotVyraOrFitsFile);
        return ImageReadResult::NotAnImageFile;
    }
    // Cleared only once the size is known to be an image, so a refused file keeps the earlier FITS
    // texts; a raw file has no header and leaves them empty.
    ClearFitsFields();
    if (kind == ImageFileKind::Raw || kind == ImageFileKind::ShortRaw) {
        ReadRawImage(file, images.mainImage.data());
        MainImageReplaced();
        return ImageReadResult::Replaced;
    }
    return ReadFitsIntoMain(file, kind) ? ImageReadResult::Replaced : ImageReadResult::Failed;
}

ImageOpenResult ReadImageFile(const std::string& title, const std::string& shownName) {
    WaitCursor wait;
    ImageReadResult result = ImageReadResult::Failed;
    {
        InputFile file(title);
        if (file.IsOpen()) result = ReadMainImageFrom(file);
        else ShowMessage(MessageCode::VyraFileOpenFailed);
    }
    // A wrong size has already shown its message and changed nothing, so there is no redisplay; an
    // open failure or a failed read still redisplays.
    if (result == ImageReadResult::NotAnImageFile) return ImageOpenResult::Unchanged;
    const bool replaced = result == ImageReadResult::Replaced;
    // The caption names the picture shown, so a failed open leaves it.
    if (replaced) NameShownPicture(shownName.empty() ? title : shownName);
    Redisplay();
    return replaced ? ImageOpenResult::Opened : ImageOpenResult::Unchanged;
}

OperandResult ReadOperandFrom(InputFile& file) {
    if (IsRawFileSize(file.Size())) {
        ReadRawImage(file, images.secondImage.data());
        return OperandResult::Ok;
    }
    // A FITS size the reader refuses and any other size, the 8-bit and one-block forms included,
    // end at the same message.
    if (IsOperandFitsSize(file.Size()) && ReadFitsOperand(file, images.secondImage.data()) == FitsReadResult::Ok)
        return OperandResult::Ok;
    ShowMessage(MessageCode::NotAValidVyraFile);
    return OperandResult::Failed;
}

OperandResult ReadOperandFile(const std::string& title) {
    WaitCursor wait;
    InputFile file(title);
    if (!file.IsOpen()) {
        ShowMessage(MessageCode::VyraFileOpenFailed);
        return OperandResult::Failed;
    }
    return ReadOperandFrom(file);
}

}  // namespace orvex

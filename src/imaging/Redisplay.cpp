// Redisplay: the one way a changed image or view option reaches the screen.

#include "imaging/Redisplay.h"

#include <string_view>

#include "base/Messages.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

constexpr const char* CAPTION_PREFIX = "ORVEX_K7 - ";

void ReportBitmapResult(BitmapResult result) {
    switch (result) {
        case BitmapResult::CreateFailed: ShowMessage(MessageCode::BitmapCreateFailed); break;
        case BitmapResult::HeaderFailed: ShowMessage(MessageCode::BitmapHeaderFailed); break;
        case BitmapResult::PixelsFailed: ShowMessage(MessageCode::BitmapWriteFailed); break;
        default: break;
    }
}

}  // namespace

void Redisplay() { Redisplay(images.mainImage); }

void Redisplay(std::span<const std::uint16_t> picture) {
    BuildDisplayImageFrom(picture.data(), images.displayImage.data());
    SetCurrentFileName(display.currentFileName);

    // There is no palette to realise here: the colours travel in the
    // bitmap file's colour table and the window takes them from there.

    if (display.autoContrast) AutoContrastBackground(picture.data());

    BuiltDisplayBitmap built;
    const BitmapResult written = WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(),
                                                    display.focusFrameDisplay != 0, display.vyra7Geometry != 0, &built);
    ReportBitmapResult(written);

    // A file that could not be written (a full disk) still holds the
    // previous picture: the window shows the current one from memory.
    const char* shown = display.useFocusBitmap ? FOCUS_BITMAP_FILE : DISPLAY_BITMAP_FILE;
    if (written != BitmapResult::Ok && std::string_view(built.file) == shown) {
        ui().ShowDisplayPicture({built.width, built.height, reinterpret_cast<const std::uint8_t*>(built.palette.data()),
                                 images.displayImage.data()});
        return;
    }
    if (!ui().LoadDisplayBitmap(MapPath(shown))) ShowMessage(MessageCode::CannotOpenBitmap);
}

void SetCurrentFileName(const std::string& name) {
    display.currentFileName = name;
    ui().SetMainCaption(CAPTION_PREFIX + name);
}

}  // namespace orvex

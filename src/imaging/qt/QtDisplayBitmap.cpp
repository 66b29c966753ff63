/*
 * Builds Qt indexed images from display pictures and bitmaps, copying a 256-entry colour table and
 * each row's bytes. The small-view form first applies the screen stretch when the preference is
 * on.
 */
#include "imaging/qt/QtDisplayBitmap.h"

#include <QList>
#include <cstring>

#include "imaging/ScreenStretch.h"
#include "imaging/ViewPreferences.h"

namespace orvex {

QImage ToIndexedImage(const DisplayPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    colours.reserve(256);
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* entry = picture.colours + 4 * i;  // blue, green, red, 0
        colours.append(qRgb(entry[2], entry[1], entry[0]));
    }
    image.setColorTable(colours);
    // Rows are copied one at a time because a QImage scan line may be padded beyond width bytes,
    // while the source rows are packed width bytes apart.
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(image.scanLine(row), picture.pixels + std::size_t(row) * picture.width, picture.width);
    return image;
}

QImage ToIndexedImage(const DisplayBitmap& bitmap) {
    static_assert(sizeof(PaletteEntry) == 4);
    return ToIndexedImage(DisplayPicture{bitmap.width, bitmap.height,
                                         reinterpret_cast<const std::uint8_t*>(bitmap.palette.data()),
                                         bitmap.pixels.data()});
}

QImage ToSmallViewImage(DisplayBitmap& bitmap) {
    if (viewPreferences.autoStretch) ScreenStretchSmallView(bitmap);
    return ToIndexedImage(bitmap);
}

}  // namespace orvex

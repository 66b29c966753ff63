#include "imaging/qt/QtDisplayBitmap.h"

#include <QList>
#include <cstring>

namespace orvex {

QImage ToIndexedImage(const DisplayBitmap& bitmap) {
    QImage picture(bitmap.width, bitmap.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    colours.reserve(256);
    for (const PaletteEntry& entry : bitmap.palette) colours.append(qRgb(entry.red, entry.green, entry.blue));
    picture.setColorTable(colours);
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(picture.scanLine(row), bitmap.pixels.data() + std::size_t(row) * bitmap.width, bitmap.width);
    return picture;
}

}  // namespace orvex

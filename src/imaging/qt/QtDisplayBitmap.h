#pragma once
// A display bitmap as the windows paint it: an indexed image carrying the
// bitmap file's own colour table.

#include <QImage>

#include "imaging/Redisplay.h"
#include "platform/Ui.h"

namespace orvex {

QImage ToIndexedImage(const DisplayBitmap& bitmap);
QImage ToIndexedImage(const DisplayPicture& picture);

}  // namespace orvex

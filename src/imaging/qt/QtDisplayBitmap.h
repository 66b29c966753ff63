#pragma once
// A display bitmap as the windows paint it: an indexed image carrying the
// bitmap file's own colour table.

#include <QImage>

#include "imaging/Redisplay.h"
#include "platform/Ui.h"

namespace orvex {

QImage ToIndexedImage(const DisplayBitmap& bitmap);
QImage ToIndexedImage(const DisplayPicture& picture);

// A small view's picture (the guide camera's frame, the focus window): the
// bitmap as it is, or screen stretched while the automatic screen stretch is
// on (the bitmap's pixels and colours are then replaced).
QImage ToSmallViewImage(DisplayBitmap& bitmap);

}  // namespace orvex

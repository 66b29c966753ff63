#pragma once
// A display bitmap as the windows paint it: an indexed image carrying the
// bitmap file's own colour table.

#include <QImage>

#include "imaging/Redisplay.h"

namespace orvex {

QImage ToIndexedImage(const DisplayBitmap& bitmap);

}  // namespace orvex

#pragma once
// The program's colours as Qt paints them.

#include <QColor>

#include "imaging/Rgb.h"

namespace orvex {

QColor ToQColor(Rgb colour);

}  // namespace orvex

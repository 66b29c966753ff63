/*
 * Turns the program's 8-bit red, green and blue levels into a Qt colour.
 */
#include "imaging/qt/QtColour.h"

namespace orvex {

QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace orvex

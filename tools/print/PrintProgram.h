#pragma once
// The print program. It has no window of its own beyond its dialogs and
// takes two command lines:
//   orvex-k7-print PRINT <bitmap> [--pdf <file>]   prints the picture in
//       <bitmap> (the display bitmap the main program wrote) after the print
//       dialog; with --pdf it goes straight into that PDF file instead.
//   orvex-k7-print SETUP                           shows "Print Setup".

#include <QImage>
#include <QStringList>

class QPrinter;

namespace orvex::print {

// Exit codes.
enum class PrintExit : int { Ok = 0, Failed = 1, Usage = 2 };

// Runs one command line (the words after the program's name).
PrintExit RunPrintProgram(const QStringList& words);

// Draws `picture` on one page of `printer`, as large as the page allows
// without changing its shape, centred. False when the printer would not
// start.
bool PrintPicture(QPrinter& printer, const QImage& picture);

}  // namespace orvex::print

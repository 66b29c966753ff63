/*
 * Parses the print program's command words and runs either the set-up dialog or a print of one
 * bitmap file. RunPrintProgram picks the branch. RunPrint loads the picture, builds a
 * high-resolution QPrinter, applies the saved set-up, shows the system print dialog only when no
 * PDF file was named, then hands over to PrintPicture. Every error shows a message box and returns
 * Failed, while a cancelled dialog still counts as Ok.
 */
#include "PrintProgram.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextStream>

#include "PrintSetup.h"
#include "PrintSetupDialog.h"

namespace orvex::print {
namespace {

constexpr const char* BOX_CAPTION = "ORVEX_K7 Print";

// Writes to stderr rather than a message box, and maps to exit code 2.
PrintExit Usage() {
    QTextStream(stderr) << "usage: orvex-k7-print PRINT <bitmap> [--pdf <file>]\n"
                           "       orvex-k7-print SETUP\n";
    return PrintExit::Usage;
}

PrintExit Fail(const QString& text) {
    QMessageBox::critical(nullptr, BOX_CAPTION, text);
    return PrintExit::Failed;
}

PrintExit RunSetup() {
    TPrintSetupDialog dialog(LoadPrintSetup());
    // Cancelling leaves the saved file untouched and still exits Ok.
    if (dialog.exec() != QDialog::Accepted) return PrintExit::Ok;
    if (!SavePrintSetup(dialog.Setup()))
        return Fail(QObject::tr("The print set-up could not be saved in %1.").arg(PrintSetupFile()));
    return PrintExit::Ok;
}

PrintExit RunPrint(const QString& bitmapFile, const QString& pdfFile) {
    const QImage picture(bitmapFile);
    if (picture.isNull())
        return Fail(QObject::tr("There is no picture to print: %1 cannot be read.").arg(bitmapFile));

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(bitmapFile).fileName());
    printer.setCreator("ORVEX_K7");
    // Applied before the print dialog opens, so the dialog starts on the saved printer, paper and
    // orientation; a non-empty pdfFile forces PDF output whatever the set-up says.
    ApplyPrintSetup(printer, LoadPrintSetup(), pdfFile);
    if (pdfFile.isEmpty()) {
        QPrintDialog dialog(&printer);
        // The picture always fills exactly one page, so the page range, selection and current page
        // choices are switched off.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // Cancelling prints nothing and exits Ok.
        if (dialog.exec() != QDialog::Accepted) return PrintExit::Ok;
    }
    // For PDF output the message names the output file, otherwise the printer.
    if (!PrintPicture(printer, picture))
        return Fail(QObject::tr("The printer \"%1\" could not be started.")
                        .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
    return PrintExit::Ok;
}

}  // namespace

bool PrintPicture(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    // Fits the picture inside the page without changing its shape, e.g. 640x400 on a 4000x6000
    // page becomes 4000x2500.
    size.scale(page.size(), Qt::KeepAspectRatio);
    // Centres the scaled picture; in that example x stays at the page's left and y moves down by
    // (6000-2500)/2 = 1750.
    const QRect target(page.x() + (page.width() - size.width()) / 2, page.y() + (page.height() - size.height()) / 2,
                       size.width(), size.height());
    // Each pixel of the picture stays a sharp square on paper, as on screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, picture);
    return painter.end();
}

PrintExit RunPrintProgram(const QStringList& words) {
    // Command words match in any letter case, but "--pdf" must be exact; any other count of words
    // prints the usage.
    if (words.size() == 1 && words[0].compare("SETUP", Qt::CaseInsensitive) == 0) return RunSetup();
    if (words.size() >= 2 && words[0].compare("PRINT", Qt::CaseInsensitive) == 0) {
        if (words.size() == 2) return RunPrint(words[1], {});
        if (words.size() == 4 && words[2] == "--pdf") return RunPrint(words[1], words[3]);
    }
    return Usage();
}

}  // namespace orvex::print

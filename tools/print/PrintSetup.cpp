/*
 * Reads and writes the print set-up as an INI file and applies a set-up to a QPrinter.
 * LoadPrintSetup starts from the struct's defaults and the default printer's paper, then overrides
 * each field only with a value it recognises. SavePrintSetup writes the same four keys in the text
 * forms LoadPrintSetup reads back.
 */
#include "PrintSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orvex::print {
namespace {

// These keys are shared by load and save; renaming one makes set-ups saved earlier fall back to
// defaults.
constexpr const char* DESTINATION_KEY = "destination";
constexpr const char* PRINTER_KEY = "printer";
constexpr const char* PAPER_KEY = "paper";
constexpr const char* ORIENTATION_KEY = "orientation";

// A4 is used when there is no default printer or its page size is not valid.
QPageSize::PageSizeId DefaultPaper() {
    const QPageSize size = QPrinterInfo::defaultPrinter().defaultPageSize();
    return size.isValid() ? size.id() : QPageSize::A4;
}

}  // namespace

QString PrintSetupFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/orvex-k7/print.ini";
}

PrintSetup LoadPrintSetup() {
    PrintSetup setup;
    setup.paper = DefaultPaper();
    const QSettings file(PrintSetupFile(), QSettings::IniFormat);
    // Any value but "pdf", including a missing key, means a printer.
    setup.toPdfFile = file.value(DESTINATION_KEY).toString() == "pdf";
    setup.printerName = file.value(PRINTER_KEY).toString();
    // An unknown paper name in the file leaves the default.
    const QString paperKey = file.value(PAPER_KEY).toString();
    // Tries every page size id and matches the key exactly in the form SavePrintSetup writes with
    // QPageSize::key.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageId = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(pageId) == paperKey) setup.paper = pageId;
    }
    const QString orientation = file.value(ORIENTATION_KEY).toString();
    // Any other or missing value keeps the struct's default, landscape.
    if (orientation == "portrait") setup.orientation = QPageLayout::Portrait;
    if (orientation == "landscape") setup.orientation = QPageLayout::Landscape;
    return setup;
}

bool SavePrintSetup(const PrintSetup& setup) {
    // Makes sure the folder exists before the file is written.
    QDir().mkpath(QFileInfo(PrintSetupFile()).absolutePath());
    QSettings file(PrintSetupFile(), QSettings::IniFormat);
    file.setValue(DESTINATION_KEY, setup.toPdfFile ? "pdf" : "printer");
    file.setValue(PRINTER_KEY, setup.printerName);
    file.setValue(PAPER_KEY, QPageSize::key(setup.paper));
    file.setValue(ORIENTATION_KEY, setup.orientation == QPageLayout::Portrait ? "portrait" : "landscape");
    // Writing now makes status() report the result of this write.
    file.sync();
    return file.status() == QSettings::NoError;
}

void ApplyPrintSetup(QPrinter& printer, const PrintSetup& setup, const QString& pdfFile) {
    // A --pdf file overrides a printer set-up; a PDF set-up with no file given writes orvex_k7.pdf
    // in the home folder.
    if (setup.toPdfFile || !pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile.isEmpty() ? QDir::homePath() + "/orvex_k7.pdf" : pdfFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        // An empty name leaves the printer QPrinter picked on its own.
        if (!setup.printerName.isEmpty()) printer.setPrinterName(setup.printerName);
    }
    // Paper and orientation apply to both printers and PDF files.
    printer.setPageSize(QPageSize(setup.paper));
    printer.setPageOrientation(setup.orientation);
    // A margin every printer can reach, so no edge of the picture is cut.
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

}  // namespace orvex::print

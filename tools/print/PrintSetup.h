#pragma once
// What "P&rint setup..." chooses and every later print starts from: the
// printer (or a PDF file), the paper and the orientation. Kept in
// ~/.config/orvex-k7/print.ini ($XDG_CONFIG_HOME when set).

#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPrinter;

namespace orvex::print {

struct PrintSetup {
    bool toPdfFile = false;   // print into a PDF file rather than on a printer
    QString printerName;      // "" is the system's default printer
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
};

// The set-up file's path.
QString PrintSetupFile();
// The saved set-up; the system's default printer and its paper when none
// was saved.
PrintSetup LoadPrintSetup();
// Saves the set-up; false when the file could not be written.
bool SavePrintSetup(const PrintSetup& setup);

// Points `printer` at the set-up's printer (or PDF file), paper and
// orientation. A PDF goes to `pdfFile` when given, else to orvex_k7.pdf in
// the home folder.
void ApplyPrintSetup(QPrinter& printer, const PrintSetup& setup, const QString& pdfFile = {});

}  // namespace orvex::print

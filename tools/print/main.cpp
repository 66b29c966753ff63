// orvex-k7-print: prints the picture the main program shows, or sets up
// the printer. See PrintProgram.h for its command lines.

#include <QApplication>
#include <QIcon>

#include "PrintProgram.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("orvex-k7-print");
    QApplication::setWindowIcon(QIcon::fromTheme("orvex-k7"));
    QStringList words = QApplication::arguments();
    words.removeFirst();
    return static_cast<int>(orvex::print::RunPrintProgram(words));
}

// Runs the window tests inside one QApplication on Qt's offscreen platform.
// A message box that a test did not expect would wait for a click for ever;
// a watchdog answers every box at once and keeps its text for the tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "gui/GuiSupport.h"

namespace orvex::testing {

std::vector<std::string>& AnsweredBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

}  // namespace orvex::testing

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVEX_K7"));

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible()) {
                orvex::testing::AnsweredBoxes().push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        }
    });
    watchdog.start(20);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

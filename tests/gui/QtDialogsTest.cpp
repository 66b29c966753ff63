// The modal dialogs the Qt Ui shows for the program's logic: the file
// dialogs and the delete confirmation.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>

#include "app/qt/DeleteDialog.h"
#include "gui/GuiSupport.h"

namespace orvex::testing {
namespace {

using QtDialogsTest = MainWindowFixture;

// Runs `answer` on the modal dialog once it is up.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> answer) {
    // The zero timer runs once the modal dialog's own event loop is running, so this must be set
    // up before the call that shows the dialog; a failed ASSERT returns only from the timer
    // lambda.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

TEST_F(QtDialogsTest, DeleteConfirmationShowsThePathAndReturnsTheAnswer) {
    OpenMainWindow();
    // Button id1 is expected to give DialogResult::Ok and id2 any other result.
    for (const char* button : {"id1", "id2"}) {
        WhenShown<TDeleteDialog>([button](TDeleteDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString("DELETE FILE DIALOG"));
            // The path passed to RunModal appears in edit id101.
            EXPECT_EQ(dialog->findChild<QLineEdit*>("id101")->text(), QString("/data/IMG7.FIT"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        EXPECT_EQ(ui.RunModal({DialogId::DeleteFile, "/data/IMG7.FIT"}) == DialogResult::Ok,
                  std::string(button) == "id1")
            << button;
    }
}

TEST_F(QtDialogsTest, OpenDialogMatchesPatternsInEitherCase) {
    OpenMainWindow();
    const std::string folder = MapPath("c:\\");
    // A real file is needed because the dialog opens in ExistingFile mode.
    std::ofstream(folder + "/IMG1.FIT") << "x";

    FileDialogOptions options;
    // The filter is pipe-separated pairs of description and patterns; the checks below show each
    // pattern gaining an upper-case twin while the description keeps its text.
    options.filter = "Vyra Files (*.vyr)|*.vyr|FITS Files (*.fit)|*.fit;*.fts|";
    // filterIndex counts from 1, so 2 picks the FITS entry, and the result reports the same index
    // back.
    options.filterIndex = 2;
    options.initialDirectory = folder;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Vyra Files (*.vyr) (*.vyr *.VYR)",
                                                      "FITS Files (*.fit) (*.fit *.FIT *.fts *.FTS)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), QString("FITS Files (*.fit)"));  // as shown
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->selectFile(QString::fromStdString(folder + "/IMG1.FIT"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const FileDialogResult chosen = ui.FileDialog(options);
    EXPECT_TRUE(chosen.accepted);
    // title holds the file name only, path the full path.
    EXPECT_EQ(chosen.title, "IMG1.FIT");
    EXPECT_EQ(chosen.filterIndex, 2);
    EXPECT_EQ(std::filesystem::path(chosen.path), std::filesystem::path(folder) / "IMG1.FIT");
}

TEST_F(QtDialogsTest, SaveDialogAddsTheDefaultExtensionAndCancelReturnsNothing) {
    OpenMainWindow();
    const std::string folder = MapPath("c:\\");
    FileDialogOptions options;
    options.save = true;
    options.filter = "FITS Files (*.fit)|*.fit|";
    // "M42" typed without an extension comes back as "M42.FIT".
    options.defaultExtension = "FIT";
    options.initialDirectory = folder;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->selectFile(QString::fromStdString(folder + "/M42"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    FileDialogResult chosen = ui.FileDialog(options);
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.title, "M42.FIT");

    // Cancelling gives a result with accepted false and an empty path.
    WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    chosen = ui.FileDialog(options);
    EXPECT_FALSE(chosen.accepted);
    EXPECT_TRUE(chosen.path.empty());
}

}  // namespace
}  // namespace orvex::testing

// Help and About from the main window's menu: the manual opens in the help
// window at its contents page and its links lead on; without a manual the
// "WinHelp failed!" box; the about box's texts and its OK.

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include "app/qt/AboutDialog.h"
#include "app/qt/HelpWindow.h"
#include "base/qt/QtControlIds.h"
#include "gui/GuiSupport.h"

namespace orvex::testing {
namespace {

// Fixture for the Help and About tests; its tear-down removes any help window a test left open and
// clears ORVEX_HELP_DIR before the main window fixture's own tear-down runs, so neither the window
// nor the folder setting reaches the next test.
class HelpAboutTest : public MainWindowFixture {
protected:
    void TearDown() override {
        // OpenHelpWindow gives null when no help window exists, as the missing-manual test
        // expects, so the delete only runs after a test that opened one.
        if (THelpWindow* help = OpenHelpWindow()) delete help;
        qunsetenv("ORVEX_HELP_DIR");
        MainWindowFixture::TearDown();
    }
};

TEST_F(HelpAboutTest, HelpOpensTheManualAtItsContentsPage) {
    // The manual folder is set before the main window opens and before the Help command runs, so
    // the command looks for pages there.
    qputenv("ORVEX_HELP_DIR", ORVEX_HELP_SOURCE);
    OpenMainWindow();
    action(CM_HELP)->trigger();
    THelpWindow* help = OpenHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The streamed text prints the page actually shown when the check fails.
    EXPECT_TRUE(help->CurrentPage().endsWith("/index.html")) << help->CurrentPage().toStdString();
    EXPECT_EQ(help->windowTitle(), QString("ORVEX_K7 Help - Contents"));
    // Every page the contents page names is there and has a title.
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    for (const char* page : {"getting-started.html", "taking-pictures.html", "guiding.html", "calibration.html",
                             "files.html", "menus.html"}) {
        // Each page is loaded by its full path, for example ORVEX_HELP_SOURCE followed by
        // "/guiding.html".
        help->ShowPage(QString(ORVEX_HELP_SOURCE) + "/" + page);
        EXPECT_FALSE(browser->documentTitle().isEmpty()) << page;
        // Over 300 characters of plain text, so a page that loads but is nearly empty still fails.
        EXPECT_GT(browser->toPlainText().size(), 300) << page;
    }
    // A second request brings the same window back to the contents.
    action(CM_HELP)->trigger();
    // The same pointer shows the command reused the open window instead of creating a second one.
    EXPECT_EQ(OpenHelpWindow(), help);
    EXPECT_TRUE(help->CurrentPage().endsWith("/index.html"));
}

TEST_F(HelpAboutTest, WithoutAManualTheHelpCommandSaysItFailed) {
    QTemporaryDir empty;
    // The temporary folder exists but holds no pages; it is deleted when `empty` goes out of scope
    // at the end of the test.
    qputenv("ORVEX_HELP_DIR", empty.path().toLocal8Bit());
    OpenMainWindow();
    action(CM_HELP)->trigger();
    EXPECT_EQ(OpenHelpWindow(), nullptr);
    // Exactly one message box is recorded, and it must carry the failure text.
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0], "WinHelp failed!");
    // Emptied once checked, as the Label tests also do after each box they expect.
    AnsweredBoxes().clear();
}

TEST_F(HelpAboutTest, AboutShowsWhatTheProgramIsItsVersionAndBuildDate) {
    OpenMainWindow();
    // The dialog is given the fixture's main frame as its parent and is shown directly, without
    // going through the menu command.
    TAboutDialog about(frame.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.windowTitle(), QString("Help About ORVEX_K7"));
    EXPECT_TRUE(about.isModal());
    QStringList texts;
    // Labels with empty text are skipped; the rest must match the three expected lines in the
    // order findChildren returns them.
    for (QLabel* label : about.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    EXPECT_EQ(texts, (QStringList{"ORVEX_K7 Image processing software for use with Kestrova Vyra cameras",
                                  QString("Version ") + ORVEX_VERSION, DateLine()}));
    // DateLine must be "Built " followed by groups of four, two and two digits joined by hyphens,
    // and nothing else.
    EXPECT_TRUE(DateLine().contains(QRegularExpression("^Built \\d{4}-\\d{2}-\\d{2}$"))) << DateLine().toStdString();
    // Clicking the button found by IdName(1) must both hide the dialog and leave it accepted.
    QTest::mouseClick(about.findChild<QPushButton*>(IdName(1)), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(HelpAboutTest, TheAboutCommandOpensTheBoxOverTheMainWindow) {
    OpenMainWindow();
    QString seen;
    // The check after trigger() expects the About box to have been shown and closed by the time
    // trigger() returns, so the 50 ms timer fires while the box is up, records its title and
    // accepts it; if no modal widget is up then, `seen` stays empty and the check fails.
    QTimer::singleShot(50, [&seen] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            seen = shown->windowTitle();
            // The modal widget is cast to QDialog without a check, so this relies on the About box
            // being a dialog.
            static_cast<QDialog*>(shown)->accept();
        }
    });
    action(CM_ABOUT)->trigger();
    EXPECT_EQ(seen, QString("Help About ORVEX_K7"));
}

}  // namespace
}  // namespace orvex::testing

#pragma once
// The user help: an HTML manual shown in a help window of our own, opened
// at its contents page. The manual is a folder of plain HTML pages and
// pictures (index.html is the contents), found beside the program: in the
// build tree, or under share/orvex-k7/help of the installed tree, or where
// ORVEX_HELP_DIR says.

#include <QMainWindow>
#include <QString>

class QTextBrowser;

namespace orvex {

// The manual's contents page, or an empty string when no manual is found.
QString HelpContentsPath();

class THelpWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* owner);

    // Shows `page` (a file of the manual).
    void ShowPage(const QString& page);
    // The page shown.
    QString CurrentPage() const;

private:
    QTextBrowser* browser_;
};

// "Help in using ORVEX_K7": the help window at the contents page (one
// window; a second request brings it forward). When there is no manual,
// the box "WinHelp failed!" with a stop icon.
void ShowHelpContents(QWidget* owner);
// The help window at `page` of the manual (the contents when the manual has
// no such page). A window that asks from inside a modal dialog owns the help
// window, so that it can be read and scrolled while the dialog is open.
void ShowHelpPage(QWidget* owner, const QString& page);

// F1 anywhere in the program: the help window at the page of the window
// that has the focus (app/HelpPages.h). Installed once, on the application.
void InstallHelpKey(QWidget* mainWindow);
// The open help window, or nullptr (tests look at it).
THelpWindow* OpenHelpWindow();

}  // namespace orvex

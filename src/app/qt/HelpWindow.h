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
// The open help window, or nullptr (tests look at it).
THelpWindow* OpenHelpWindow();

}  // namespace orvex

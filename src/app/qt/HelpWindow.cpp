/*
 * Finds the HTML manual and shows it in a single help window held in a file-wide QPointer.
 * ShowHelpPage reuses that window or makes one beside its owner, and falls back to the contents
 * page when the page asked for is not readable. When no folder has a readable contents page, a
 * critical message box is shown instead. An application-wide event filter turns F1 in any window
 * other than the help window into the help page chosen by that window's caption.
 */
#include "app/qt/HelpWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "app/HelpPages.h"
#include "base/Messages.h"
#include "base/qt/QtWindowPlacement.h"

namespace orvex {
namespace {

constexpr const char* HELP_FAILED_TEXT = "WinHelp failed!";
constexpr const char* CONTENTS_PAGE = "index.html";

// Null before the first request and again once the window, deleted on close, is destroyed.
QPointer<THelpWindow> helpWindow;

// Where the manual may be, first found first: the folder asked for, the
// build tree (help/ beside the program) and the installed tree.
QStringList HelpFolders() {
    QStringList folders;
    const QString asked = qEnvironmentVariable("ORVEX_HELP_DIR");
    // When ORVEX_HELP_DIR is set, only that folder is searched.
    if (!asked.isEmpty()) return {asked};
    const QString programFolder = QCoreApplication::applicationDirPath();
    folders << programFolder + QStringLiteral("/help")
            << programFolder + QStringLiteral("/../share/orvex-k7/help");
    return folders;
}

}  // namespace

// The first folder with a readable contents page wins. Its canonical path has links and ".."
// resolved. Returns empty when no folder has one.
QString HelpContentsPath() {
    for (const QString& folder : HelpFolders()) {
        const QFileInfo contents(QDir(folder), QString::fromLatin1(CONTENTS_PAGE));
        if (contents.isReadable()) return contents.canonicalFilePath();
    }
    return {};
}

THelpWindow::THelpWindow(QWidget* owner) : QMainWindow(owner, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("ORVEX_K7 Help"));
    // Deleting on close nulls helpWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);
    auto* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    // Contents searches for the manual again on each use; Back and Forward follow the browser's
    // history.
    bar->addAction(QStringLiteral("Contents"), this, [this] { ShowPage(HelpContentsPath()); });
    bar->addAction(QStringLiteral("Back"), browser_, &QTextBrowser::backward);
    bar->addAction(QStringLiteral("Forward"), browser_, &QTextBrowser::forward);
    // The caption follows the page's title, or stays plain for a page without one.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("ORVEX_K7 Help") : QStringLiteral("ORVEX_K7 Help - ") + title);
    });
    resize(760, 620);
}

void THelpWindow::ShowPage(const QString& page) { browser_->setSource(QUrl::fromLocalFile(page)); }

QString THelpWindow::CurrentPage() const { return browser_->source().toLocalFile(); }

void ShowHelpContents(QWidget* owner) { ShowHelpPage(owner, QString::fromLatin1(CONTENTS_PAGE)); }

void ShowHelpPage(QWidget* owner, const QString& page) {
    const QString contents = HelpContentsPath();
    if (contents.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, QString::fromLatin1(MESSAGE_CAPTION), QString::fromLatin1(HELP_FAILED_TEXT),
                        QMessageBox::Ok, owner);
        CentreOver(&box, owner);
        box.exec();
        return;
    }
    const bool modalOwner = owner && owner->isModal();
    if (helpWindow && modalOwner && helpWindow->parentWidget() != owner) helpWindow->close();
    if (!helpWindow) {
        helpWindow = new THelpWindow(owner);
        PlaceBesideOwner(helpWindow);
    }
    // The page is looked up beside the contents page; an unreadable or missing page shows the
    // contents instead.
    const QFileInfo asked(QFileInfo(contents).dir(), page);
    helpWindow->ShowPage(asked.isReadable() ? asked.canonicalFilePath() : contents);
    // Showing, raising and activating also bring an already open window forward.
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

THelpWindow* OpenHelpWindow() { return helpWindow.data(); }

namespace {

class HelpKeyFilter final : public QObject {
public:
    // Parented to the main window, so it is deleted with it.
    HelpKeyFilter(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only F1 presses are handled; every other event passes on.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        QWidget* focused = QApplication::activeWindow();
        // F1 with no active window, or inside the help window itself, is left alone.
        if (!focused || focused == OpenHelpWindow()) return QObject::eventFilter(watched, event);
        const std::string caption = focused->windowTitle().toStdString();
        const std::string_view page = HelpPageOfWindow(caption);
        // A modal window becomes the owner, since its own child windows stay usable while it
        // blocks the rest. Otherwise the main window owns the help.
        ShowHelpPage(focused->isModal() ? focused : mainWindow_.data(),
                     QString::fromUtf8(page.data(), qsizetype(page.size())));
        // Returning true consumes the key, so the focused widget never sees F1.
        return true;
    }

private:
    QPointer<QWidget> mainWindow_;
};

}  // namespace

// Installed on the application, so F1 is caught in every window of the program.
void InstallHelpKey(QWidget* mainWindow) { qApp->installEventFilter(new HelpKeyFilter(mainWindow)); }

}  // namespace orvex

/*
 * Builds the main frame from the menu and tool bar layout tables and gives each command id one
 * QAction in actions_, shared by its menu item, tool button and keys. Every trigger goes through
 * SendCommand, which dispatches the id and then re-applies CommandStateOf to every action. The
 * same update runs as each menu opens and on a 250 ms timer. The tool bar, accelerators and
 * telescope rule look up actions that the menu bar or tool bar made earlier, so the build order
 * matters. The frame also restores or picks its start geometry, and saves it on close.
 */
#include "app/qt/HalvexFrameWindow.h"

#include "app/qt/AboutDialog.h"
#include "app/qt/HelpWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/CommandState.h"
#include "app/MenuLayout.h"
#include "app/qt/HalvexWindow.h"
#include "app/qt/MaxDialog.h"
#include "app/qt/QtLockIndicators.h"
#include "app/qt/QtToolBarIcons.h"
#include "base/Commands.h"
#include "base/PointerModes.h"
#include "base/qt/QtControlIds.h"
#include "base/qt/QtWindowPlacement.h"
#include "files/StatusText.h"
#include "imaging/ImageStore.h"
#include "imaging/ViewPreferences.h"
#include "imaging/ViewZoom.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

// Point size of the tool bar and status bar text.
constexpr int GADGET_FONT_POINTS = 10;
// Interval of the idle timer that re-runs UpdateCommandStates: four updates a second.
constexpr int IDLE_UPDATE_MS = 250;

}  // namespace

// The menu bar comes first because the tool bar reuses its actions. Accelerators come after both.
// PlaceAtStart measures the finished bars, and the telescope rule needs the tool bar.
THalvexFrameWindow::THalvexFrameWindow() : client_(new THalvexWindow(this)) {
    setCentralWidget(client_);
    BuildMenuBar();
    BuildToolBar();
    BuildStatusBar();
    BindAccelerators();

    setWindowTitle(QString::fromLatin1(FRAME_CAPTION));
    setWindowIcon(ProgramIcon());
    PlaceAtStart();
    ApplyTelescopeButtonRule();
    InstallHelpKey(this);

    // The tool bar's enablers also run while the program idles.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &THalvexFrameWindow::UpdateCommandStates);
    idle->start(IDLE_UPDATE_MS);
    // One update now, so the first frame shown has the right states without waiting for a timer
    // tick.
    UpdateCommandStates();
}

// Clears the hook, whose lambda holds this frame's status bar, so later status text no longer
// reaches it.
THalvexFrameWindow::~THalvexFrameWindow() { SetStatusTextHook({}); }

// nullptr for any id never passed to MakeAction.
QAction* THalvexFrameWindow::Action(int id) const {
    auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

// A non-empty hint becomes the status tip shown while the pointer is on the item. Checkability
// comes from HasCheckMark. Triggering goes through SendCommand, so states refresh after each
// command. Calling this again for the same id replaces the map entry, so BuildToolBar checks
// Action first.
QAction* THalvexFrameWindow::MakeAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setObjectName(IdName(id));
    const std::string_view hint = HintText(id);
    if (!hint.empty()) action->setStatusTip(QString::fromUtf8(hint.data(), qsizetype(hint.size())));
    action->setCheckable(HasCheckMark(id));
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    actions_[id] = action;
    return action;
}

// An entry with a non-zero command id is a bare action on the bar, with no drop-down. Any other
// entry is a drop-down of its items.
void THalvexFrameWindow::BuildMenuBar() {
    QMenuBar* bar = menuBar();
    for (const MenuBarEntry& entry : MainMenuLayout()) {
        const QString title = QString::fromUtf8(entry.text.data(), qsizetype(entry.text.size()));
        if (entry.commandId != 0) {
            bar->addAction(MakeAction(entry.commandId, title));
            continue;
        }
        QMenu* menu = bar->addMenu(title);
        for (const MenuItem& item : entry.items) {
            if (item.IsSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = MakeAction(item.id, QString::fromUtf8(item.text.data(), qsizetype(item.text.size())));
            // This only holds until the first UpdateCommandStates, which sets every action's
            // enabled state from CommandStateOf.
            if (item.greyed) action->setEnabled(false);
            menu->addAction(action);
        }
        // Each drop-down refreshes states just before it opens, so it never shows a stale check
        // mark or grey.
        connect(menu, &QMenu::aboutToShow, this, &THalvexFrameWindow::UpdateCommandStates);
    }
}

// The bar cannot be moved, floated or hidden through a context menu.
void THalvexFrameWindow::BuildToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("Tool bar"), this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(TOOL_ICON_SIZE, TOOL_ICON_SIZE));
    toolBar_->setFont(QFont(toolBar_->font().family(), GADGET_FONT_POINTS));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar_);

    for (const ToolBarEntry& entry : ToolBarLayout()) {
        // Separators are fixed-width blank widgets named after their width; a width of 8 gives
        // "sep8".
        if (entry.IsSeparator()) {
            auto* space = new QWidget(toolBar_);
            space->setObjectName(QStringLiteral("sep%1").arg(entry.separatorWidth));
            space->setFixedWidth(entry.separatorWidth);
            toolBar_->addWidget(space);
            continue;
        }
        QAction* action = Action(entry.commandId);
        // A menu action is reused, so the button and the item share state. Otherwise a new action
        // is made under the entry's name.
        if (!action) action = MakeAction(entry.commandId, QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size())));
        action->setIcon(ToolBarIcon(entry.bitmapId));
        // The icon shows on the button only; the menu keeps plain text.
        action->setIconVisibleInMenu(false);
        action->setToolTip(QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size())));
        toolBar_->addAction(action);
        // The button widget gets the command's object name, the same name as its action.
        toolBar_->widgetForAction(action)->setObjectName(IdName(entry.commandId));
    }
    // The telescope action gets its icon and tip here but is not placed on the bar;
    // ApplyTelescopeButtonRule does that. The action must already exist, since Action's result is
    // used unchecked.
    const ToolBarEntry& telescope = TelescopeToolBarEntry();
    Action(telescope.commandId)->setIcon(ToolBarIcon(telescope.bitmapId));
    Action(telescope.commandId)->setIconVisibleInMenu(false);
    Action(telescope.commandId)->setToolTip(QString::fromUtf8(telescope.name.data(), qsizetype(telescope.name.size())));
}

void THalvexFrameWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setFont(QFont(bar->font().family(), GADGET_FONT_POINTS));
    new QtLockIndicators(bar);
    // Stays until the next line replaces it.
    SetStatusTextHook([bar](const std::string& text) { bar->showMessage(QString::fromStdString(text)); });
}

// The accelerator table. A key sits on its command's action, so it works
// exactly while the command is enabled; menu items whose text names the key
// show that text, not Qt's.
void THalvexFrameWindow::BindAccelerators() {
    const struct {
        int id;
        QKeySequence key;
    } keys[] = {
        {CM_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {CM_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {CM_QUICK_SAVE_FITS, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {CM_CAMERA_INTERFACE, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {CM_GUIDE_CAMERA_INTERFACE, QKeySequence(Qt::CTRL | Qt::Key_G)},
        {CM_PICK_GUIDE_STAR, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {CM_FOCUS_FRAME_CENTRE, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {CM_UNDO, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {CM_COPY, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {CM_NORMAL_STRETCH, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {CM_HISTOGRAM, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {CM_LABEL, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {CM_AUTO_STRETCH, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {CM_ZOOM_OUT, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {CM_ZOOM_FIT, QKeySequence(Qt::CTRL | Qt::Key_0)},
        {CM_ZOOM_1, QKeySequence(Qt::CTRL | Qt::Key_1)},
    };
    // The keys work from the tool windows too (merge, photometry, histogram,
    // ...), which tell the user to use the main menu while they are open; a
    // modal dialog still blocks them, and an edit box keeps its own keys.
    for (const auto& key : keys) {
        // Action's result is used unchecked, so every id in the table must already have an action.
        Action(key.id)->setShortcut(key.key);
        Action(key.id)->setShortcutContext(Qt::ApplicationShortcut);
    }
    // Zoom in: Ctrl with the plus key, or with '=' (plus without Shift).
    Action(CM_ZOOM_IN)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // Both zoom-in keys work from any window of the program, like the table's keys.
    Action(CM_ZOOM_IN)->setShortcutContext(Qt::ApplicationShortcut);

    // Exit: Alt+X with or without Shift. Not on the item, whose text shows
    // no key.
    for (const QKeySequence& key : {QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_X)}) {
        // These are separate shortcuts, not the action's, so the item's text stays free of a key.
        // Both share one object name and go through SendCommand like any other command.
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        shortcut->setObjectName(IdName(CM_EXIT) + QStringLiteral("key"));
        connect(shortcut, &QShortcut::activated, this, [this] { SendCommand(CM_EXIT); });
    }
}

// The saved size and place when it is still on a screen. Otherwise the
// picture at the largest whole zoom that fits two thirds of the screen, the
// window centred on it; on a screen too small for 2x, the window of old at
// the origin, which shows the picture 1:1.
void THalvexFrameWindow::PlaceAtStart() {
    // The geometry is kept as hex text; with nothing saved the array is empty and restoring is
    // skipped.
    const QByteArray saved = QByteArray::fromHex(QByteArray::fromStdString(viewPreferences.windowGeometry));
    // A restored geometry is kept only if its centre lies on some screen. Otherwise the default
    // placement below sizes and moves the window over it.
    if (!saved.isEmpty() && restoreGeometry(saved) && QGuiApplication::screenAt(geometry().center())) return;

    // The fallback size at the origin stays when there is no primary screen or the zoom comes out
    // as 1.
    move(0, 0);
    resize(FRAME_WIDTH, FRAME_HEIGHT);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // The bars' height is taken off, so the picture itself, not the frame, fits the two thirds.
    const int chromeHeight = menuBar()->sizeHint().height() + toolBar_->sizeHint().height() +
                             statusBar()->sizeHint().height();
    // For example, a 1920 by 1080 available area leaves 1280 pixels wide and 720 minus the bars
    // high for the picture at each whole factor.
    const int zoom = LargestWholeZoom(available.width() * 2 / 3, available.height() * 2 / 3 - chromeHeight,
                                      IMAGE_STRIDE, IMAGE_ROWS);
    // At 1 the zoom setting is left unchanged and the 710 by 490 window stays.
    if (zoom == 1) return;
    viewZoom.factor = zoom;
    // The width never drops below FRAME_WIDTH, so the bars keep their room. The height is the
    // zoomed picture plus the bars.
    const QSize size(std::max(IMAGE_STRIDE * zoom, FRAME_WIDTH), IMAGE_ROWS * zoom + chromeHeight);
    resize(size);
    // Centred on the available area, not the whole screen.
    move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

void THalvexFrameWindow::closeEvent(QCloseEvent* event) {
    // Stored as hex text, the form PlaceAtStart decodes.
    viewPreferences.windowGeometry = saveGeometry().toHex().toStdString();
    static_cast<void>(SaveViewPreferences());  // a place that cannot be kept is not worth a message
    QMainWindow::closeEvent(event);
}

// The states refresh after every command, so each control shows the command's effect at once.
void THalvexFrameWindow::SendCommand(int id) {
    DispatchCommand(id);
    UpdateCommandStates();
}

void THalvexFrameWindow::UpdateCommandStates() {
    for (const auto& [id, action] : actions_) {
        // The picture test runs for each action. Only checkable actions take the check mark. A
        // hidden action vanishes from its menu and the tool bar alike.
        const CommandState state = CommandStateOf(id, client_->HasPicture());
        action->setEnabled(state.enabled);
        if (action->isCheckable()) action->setChecked(state.checked);
        action->setVisible(state.shown);
    }
}

void THalvexFrameWindow::ApplyTelescopeButtonRule() {
    QAction* telescope = Action(CM_TELESCOPE_CONTROL);
    // Removing first puts the re-added button last and keeps repeated calls from adding it twice.
    toolBar_->removeAction(telescope);
    if (TelescopeButtonShown()) {
        toolBar_->addAction(telescope);
        // Re-adding makes a new button widget, so the name is set again.
        toolBar_->widgetForAction(telescope)->setObjectName(IdName(CM_TELESCOPE_CONTROL));
    }
    // Gives the re-added button its current enabled and visible state.
    UpdateCommandStates();
}

void THalvexFrameWindow::RegisterWindowCommands() {
    RegisterCommand(CM_EXIT, [this] { close(); });
    RegisterCommand(CM_COPY, [this] { client_->CopyToClipboard(); });
    RegisterCommand(CM_MAX_PALETTE_STRETCH, [this] { OpenStretchDisplayDialog(); });
    RegisterCommand(CM_HELP, [this] { ShowHelpContents(this); });
    // A modal About box on the stack, centred over the frame; exec returns when it closes.
    RegisterCommand(CM_ABOUT, [this] {
        TAboutDialog about(this);
        CentreOver(&about, this);
        about.exec();
    });
}

void THalvexFrameWindow::OpenStretchDisplayDialog() {
    // One window watches the picture: a second request brings it forward.
    if (!stretchDisplayDialog_) {
        // The QPointer turns null once the dialog is destroyed, and the next request builds a new
        // one. The dialog's commands go through SendCommand.
        stretchDisplayDialog_ = new TMaxDialog(this, [this](int id) { SendCommand(id); });
        // Placed only when first made; later requests leave it where the user put it.
        PlaceBesideOwner(stretchDisplayDialog_);
    }
    stretchDisplayDialog_->show();
    stretchDisplayDialog_->raise();
    stretchDisplayDialog_->activateWindow();
    ui().RepaintMainWindow();
}

}  // namespace orvex

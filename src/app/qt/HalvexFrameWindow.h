#pragma once
// The main frame: menu bar, tool bar, status bar and THalvexWindow as its
// client. Every menu item, tool button and accelerator sends its command id
// through SendCommand to the command table (base/Commands.h); the frame then
// brings check marks, greyed items and the tool bar up to date.

#include <QMainWindow>
#include <QPointer>
#include <map>

class QAction;
class QToolBar;

namespace orvex {

class THalvexWindow;

constexpr const char* FRAME_CAPTION = "ORVEX K7 USB2 Camera Software";
constexpr int FRAME_WIDTH = 710;
constexpr int FRAME_HEIGHT = 490;

class THalvexFrameWindow final : public QMainWindow {
    Q_OBJECT
public:
    THalvexFrameWindow();
    ~THalvexFrameWindow() override;

    THalvexWindow* Client() const { return client_; }
    QToolBar* ToolBar() const { return toolBar_; }

    // The action of a command id (menu items and tool buttons share it);
    // nullptr for ids the frame does not show.
    QAction* Action(int id) const;

    // Runs command `id` and brings the controls up to date.
    void SendCommand(int id);

    // Brings every action in line with CommandStateOf: enabled, checked and
    // shown. Runs whenever a menu opens, after every command and while the
    // program idles.
    void UpdateCommandStates();

    // The telescope button stands last on the tool bar while telescope
    // guiding is set ('l' or 'b') and is absent with 'n'. The defaults dialog
    // calls this whenever it changes the setting.
    void ApplyTelescopeButtonRule();

    // Registers the commands that need this frame: Exit, Copy and the Stretch
    // Display dialog.
    void RegisterWindowCommands();

    // The open Stretch Display window, or nullptr (tests look at it).
    QWidget* StretchDisplayDialog() const { return stretchDisplayDialog_.data(); }

private:
    QAction* MakeAction(int id, const QString& text);
    void BuildMenuBar();
    void BuildToolBar();
    void BuildStatusBar();
    void BindAccelerators();
    void OpenStretchDisplayDialog();
    void PlaceAtStart();

protected:
    // Keeps the window's size and place for the next run.
    void closeEvent(QCloseEvent* event) override;

private:

    THalvexWindow* client_;
    QToolBar* toolBar_ = nullptr;
    QPointer<QWidget> stretchDisplayDialog_;  // the one open Stretch Display window
    std::map<int, QAction*> actions_;
};

}  // namespace orvex

#pragma once
// The Qt implementation of Ui: message boxes, beeps, cursors, the progress
// window and the main window requests of the display pipeline. It knows the
// main window only through QtMainView, so it can run before the window
// exists (start-up) and after it is gone.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "platform/Ui.h"

class QImage;
class QPoint;
class QWidget;

namespace orvex {

class TProgressDialog;

// What QtUi needs from the main window.
class QtMainView {
public:
    virtual ~QtMainView() = default;
    virtual QWidget* CursorWidget() = 0;            // the client area
    virtual void RepaintNow() = 0;                   // redraw the whole client at once
    virtual void SetFrameCaption(const QString& caption) = 0;
    virtual void SetPicture(const QImage& picture) = 0;  // the shown bitmap
    virtual void AdjustScroller() = 0;
    // The screen distance of a move of dx, dy picture pixels when the
    // pointer is over the picture (the view may be zoomed).
    virtual QPoint ScreenDistance(int dx, int dy) const = 0;
};

class QtUi final : public QObject, public Ui {
    Q_OBJECT
public:
    QtUi();
    ~QtUi() override;

    // The main window that receives the display requests; nullptr before it
    // exists and after it is destroyed.
    void SetMainView(QtMainView* view) { view_ = view; }

    int MessageBox(const std::string& caption, const std::string& text, BoxIcon icon = BoxIcon::None) override;
    void Beep() override;
    CursorShape SetCursor(CursorShape shape) override;
    void OpenProgress(const std::string& caption) override;
    void SetProgress(int position) override;
    void CloseProgress() override;
    void RepaintMainWindow() override;
    void SetMainCaption(const std::string& caption) override;
    bool LoadDisplayBitmap(const std::string& path) override;
    void ShowDisplayPicture(const DisplayPicture& picture) override;
    void AdjustScroller() override;
    void MovePointerBy(int dx, int dy) override;
    FileDialogResult FileDialog(const FileDialogOptions& options) override;
    DialogResult RunModal(const ModalRequest& request) override;
    PumpResult PumpMessages() override;
    void PumpPaintOnly() override;

    // Modal dialogs belong to their subsystems, which hand them in here at
    // start-up: `run` shows the dialog modally over `owner` and returns how
    // it was closed. The delete confirmation is built in. A dialog with no
    // runner answers Cancel.
    using ModalRunner = std::function<DialogResult(QWidget* owner, const ModalRequest& request)>;
    void RegisterModal(DialogId id, ModalRunner run) { modalRunners_[id] = std::move(run); }

    // The progress window while it is open (tests look at it).
    TProgressDialog* ProgressWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* DialogOwner() const;
    // A guiding loop's step (platform/NestedLoopStep.h) run from a nested
    // event loop that waits for the user; the timer runs while a step waits.
    void KeepLoopGoing();
    void WatchForNestedLoops();
    // Loop levels of the pumps in progress, innermost last: a procedure (or a
    // transfer) dispatching events itself.
    class PumpLevel;
    std::vector<int> pumpLevels_;
    QTimer nestedStepTimer_;

    QtMainView* view_ = nullptr;
    std::map<DialogId, ModalRunner> modalRunners_;
    CursorShape shape_ = CursorShape::Arrow;
    // Owned here, but a child of the main window so that it stays in front
    // of it; the guard notices when the main window took it along.
    QPointer<TProgressDialog> progress_;
    int pumpDepth_ = 0;
    PumpResult seen_;
};

}  // namespace orvex

#pragma once
// The Qt implementation of Ui: message boxes, beeps, cursors, the progress
// window and the main window requests of the display pipeline. It knows the
// main window only through QtMainView, so it can run before the window
// exists (start-up) and after it is gone.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/Ui.h"

class QImage;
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
};

class QtUi final : public QObject, public Ui {
    Q_OBJECT
public:
    QtUi();
    ~QtUi() override;

    // The main window that receives the display requests; nullptr before it
    // exists and after it is destroyed.
    void SetMainView(QtMainView* view) { view_ = view; }

    int MessageBox(const std::string& caption, const std::string& text) override;
    void Beep() override;
    CursorShape SetCursor(CursorShape shape) override;
    void OpenProgress(const std::string& caption) override;
    void SetProgress(int position) override;
    void CloseProgress() override;
    void RepaintMainWindow() override;
    void SetMainCaption(const std::string& caption) override;
    bool LoadDisplayBitmap(const std::string& path) override;
    void AdjustScroller() override;
    PumpResult PumpMessages() override;

    // The progress window while it is open (tests look at it).
    TProgressDialog* ProgressWindow() const { return progress_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtMainView* view_ = nullptr;
    CursorShape shape_ = CursorShape::Arrow;
    std::unique_ptr<TProgressDialog> progress_;
    bool pumping_ = false;
    PumpResult seen_;
};

}  // namespace orvex

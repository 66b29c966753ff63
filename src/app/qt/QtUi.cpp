#include "app/qt/QtUi.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include "app/qt/DeleteDialog.h"
#include "base/qt/ProgressDialog.h"
#include "imaging/qt/QtDisplayBitmap.h"
#include "base/qt/QtWindowPlacement.h"
#include "platform/qt/QtFileDialog.h"
#include "imaging/Redisplay.h"
#include "imaging/ScreenStretch.h"
#include "imaging/ViewPreferences.h"
#include "platform/NestedLoopStep.h"
#include "platform/Paths.h"

namespace orvex {
namespace {

Qt::CursorShape QtShape(CursorShape shape) {
    switch (shape) {
        case CursorShape::Wait: return Qt::WaitCursor;
        case CursorShape::Cross: return Qt::CrossCursor;
        case CursorShape::UpArrow: return Qt::UpArrowCursor;
        case CursorShape::Arrow: break;
    }
    return Qt::ArrowCursor;
}

// The gap a nested loop keeps for the user's own events between two steps of
// a guiding loop run from it: a step takes a whole frame, during which input
// waits; without a gap the timer, due again at once, would keep it waiting.
constexpr int NESTED_STEP_INTERVAL_MS = 100;

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

}  // namespace

// Notes a pump of a procedure for its duration.
class QtUi::PumpLevel {
public:
    explicit PumpLevel(std::vector<int>& levels) : levels_(levels) { levels_.push_back(LoopLevel()); }
    ~PumpLevel() { levels_.pop_back(); }
    PumpLevel(const PumpLevel&) = delete;
    PumpLevel& operator=(const PumpLevel&) = delete;

private:
    std::vector<int>& levels_;
};

QtUi::QtUi() {
    nestedStepTimer_.setInterval(NESTED_STEP_INTERVAL_MS);
    connect(&nestedStepTimer_, &QTimer::timeout, this, &QtUi::KeepLoopGoing);
    RegisterModal(DialogId::DeleteFile, [](QWidget* owner, const ModalRequest& request) {
        TDeleteDialog dialog(QString::fromStdString(request.text), owner);
        return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
    });
}

QtUi::~QtUi() {
    delete progress_.data();
    if (shape_ == CursorShape::Wait) QApplication::restoreOverrideCursor();
}

int QtUi::MessageBox(const std::string& caption, const std::string& text, BoxIcon icon) {
    // No owner and no modality: the main window stays usable, as a box
    // without an owner window always was. The box runs its own loop. Over a
    // modal dialog, though, an ownerless box would be blocked with it, so
    // there the box belongs to that dialog and is modal in its turn.
    QWidget* modalDialog = QApplication::activeModalWidget();
    QMessageBox box(modalDialog);
    if (modalDialog) box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    if (!modalDialog) box.setWindowModality(Qt::NonModal);
    // Over the window the user is looking at, not in the middle of the screen.
    QWidget* over = modalDialog ? modalDialog : QApplication::activeWindow();
    box.adjustSize();
    CentreOver(&box, over);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
    return MB_OK;
}

void QtUi::Beep() { QApplication::beep(); }

CursorShape QtUi::SetCursor(CursorShape shape) {
    const CursorShape previous = shape_;
    if (previous == CursorShape::Wait && shape != CursorShape::Wait) QApplication::restoreOverrideCursor();
    if (shape == CursorShape::Wait) {
        if (previous != CursorShape::Wait) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (view_ && view_->CursorWidget()) {
        view_->CursorWidget()->setCursor(QtShape(shape));
    }
    shape_ = shape;
    return previous;
}

void QtUi::OpenProgress(const std::string& caption) {
    delete progress_.data();
    progress_ = new TProgressDialog(QString::fromStdString(caption), DialogOwner());
    // Beside the main window like the tool windows, not over the picture.
    PlaceBesideOwner(progress_);
    progress_->show();
    progress_->repaint();
}

void QtUi::SetProgress(int position) {
    if (progress_) progress_->SetPosition(position);
}

void QtUi::CloseProgress() { delete progress_.data(); }

TProgressDialog* QtUi::ProgressWindow() const { return progress_.data(); }

void QtUi::RepaintMainWindow() {
    if (view_) view_->RepaintNow();
}

void QtUi::SetMainCaption(const std::string& caption) {
    if (view_) view_->SetFrameCaption(QString::fromStdString(caption));
}

bool QtUi::LoadDisplayBitmap(const std::string& path) {
    // Large (about 190 KB of pixels): kept off the stack.
    static DisplayBitmap bitmap;
    if (!ReadDisplayBitmap(MapPath(path), bitmap)) return false;
    if (viewPreferences.autoStretch) ScreenStretchMainView(bitmap);
    if (view_) view_->SetPicture(ToIndexedImage(bitmap));
    return true;
}

void QtUi::ShowDisplayPicture(const DisplayPicture& picture) {
    if (!view_) return;
    if (!viewPreferences.autoStretch) {
        view_->SetPicture(ToIndexedImage(picture));
        return;
    }
    static DisplayBitmap bitmap;
    bitmap.width = picture.width;
    bitmap.height = picture.height;
    ScreenStretchMainView(bitmap);
    view_->SetPicture(ToIndexedImage(bitmap));
}

void QtUi::AdjustScroller() {
    if (view_) view_->AdjustScroller();
}

void QtUi::MovePointerBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    // Over a zoomed picture a picture pixel is more (or less) than a screen pixel.
    QWidget* picture = view_ ? view_->CursorWidget() : nullptr;
    const bool overPicture = picture && picture->rect().contains(picture->mapFromGlobal(QCursor::pos()));
    QCursor::setPos(QCursor::pos() + (overPicture ? view_->ScreenDistance(dx, dy) : QPoint(dx, dy)));
}

QWidget* QtUi::DialogOwner() const {
    return view_ && view_->CursorWidget() ? view_->CursorWidget()->window() : nullptr;
}

FileDialogResult QtUi::FileDialog(const FileDialogOptions& options) { return RunFileDialog(options, DialogOwner()); }

DialogResult QtUi::RunModal(const ModalRequest& request) {
    auto runner = modalRunners_.find(request.id);
    if (runner == modalRunners_.end()) return DialogResult::Cancel;
    return runner->second(DialogOwner(), request);
}

PumpResult QtUi::PumpMessages() {
    WatchForNestedLoops();
    const PumpLevel level(pumpLevels_);
    // A command run from the events dispatched here may pump in turn; what
    // the inner pump sees was also seen by this one.
    const PumpResult outer = pumpDepth_ > 0 ? seen_ : PumpResult{};
    seen_ = {};
    if (pumpDepth_++ == 0) qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (--pumpDepth_ == 0) qApp->removeEventFilter(this);
    const PumpResult seen = seen_;
    seen_.keyPressed = outer.keyPressed || seen.keyPressed;
    seen_.mouseButtonPressed = outer.mouseButtonPressed || seen.mouseButtonPressed;
    seen_.leftButtonPressed = outer.leftButtonPressed || seen.leftButtonPressed;
    return seen;
}

void QtUi::PumpPaintOnly() {
    const PumpLevel level(pumpLevels_);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::WatchForNestedLoops() {
    if (NestedLoopStepWaiting() && !nestedStepTimer_.isActive()) nestedStepTimer_.start();
}

void QtUi::KeepLoopGoing() {
    if (!NestedLoopStepWaiting()) {
        nestedStepTimer_.stop();
        return;
    }
    // Dispatched by a procedure's pump at this level (the guiding loop's
    // own, or another procedure's, or a transfer's): that procedure has the
    // camera. Only a nested loop deeper than every pump is one that merely
    // waits for the user.
    if (!pumpLevels_.empty() && pumpLevels_.back() >= LoopLevel()) return;
    if (RunNestedLoopStep()) nestedStepTimer_.start();  // the gap counts from the step's end
}

bool QtUi::eventFilter(QObject* watched, QEvent* event) {
    // Only top-level delivery counts: Qt offers one key press to several
    // objects (shortcut override, widget), all of them one press.
    if (pumpDepth_ > 0 && watched->isWidgetType()) {
        if (event->type() == QEvent::KeyPress) {
            seen_.keyPressed = true;
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            seen_.mouseButtonPressed = true;
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) seen_.leftButtonPressed = true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvex

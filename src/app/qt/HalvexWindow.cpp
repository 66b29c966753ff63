#include "app/qt/HalvexWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/MainWindowPaint.h"
#include "app/PointerInteraction.h"
#include "base/Commands.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "imaging/ViewPreferences.h"
#include "imaging/ViewZoom.h"
#include "imaging/qt/QtColour.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {

THalvexWindow::THalvexWindow(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("HalvexWindow"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);  // photometry shows the value under the pointer

    // The settings file is read here, silently (a missing or bad file leaves
    // the defaults), before anything below takes a value from the record.
    LoadSettingsAtStartup();
    // The guiding graph's and dithering's choices; none yet leaves the defaults.
    static_cast<void>(LoadGuidingPreferences());
    // The screen stretch and the window's place; none yet leaves the defaults.
    static_cast<void>(LoadViewPreferences());

    backgroundBrush_ = QBrush(ToQColor(settings.backgroundColour));
    ForgetBackgroundChange();

    // Scroll in steps of one pixel; the real range comes with the first
    // picture.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(1);
        bar->setRange(0, INITIAL_SCROLL_RANGE);
        bar->setValue(0);
    }
    ShowPictureUnscaled();
    // Only the name is kept: there is no frame to caption yet.
    NameShownPicture("(Untitled)");
}

void THalvexWindow::RepaintNow() {
    // A repaint asked for from inside painting (the display pipeline runs
    // there when a redisplay is pending) is queued instead.
    if (painting_) viewport()->update();
    else viewport()->repaint();
}

void THalvexWindow::SetFrameCaption(const QString& caption) { window()->setWindowTitle(caption); }

void THalvexWindow::SetPicture(const QImage& picture) {
    picture_ = picture;
    AdjustScroller();
}

QSize THalvexWindow::ZoomedSize() const {
    return QSize(static_cast<int>(std::lround(DibWidth() * viewZoom.factor)),
                 static_cast<int>(std::lround(DibHeight() * viewZoom.factor)));
}

QPoint THalvexWindow::ScreenDistance(int dx, int dy) const {
    if (display.fitToWindow && HasPicture())
        return QPoint(dx * viewport()->width() / DibWidth(), dy * viewport()->height() / DibHeight());
    return QPoint(static_cast<int>(std::lround(dx * viewZoom.factor)), static_cast<int>(std::lround(dy * viewZoom.factor)));
}

void THalvexWindow::AdjustScroller() {
    int width = 0;
    int height = 0;
    if (!display.fitToWindow) {
        width = std::max(0, ZoomedSize().width() - viewport()->width());
        height = std::max(0, ZoomedSize().height() - viewport()->height());
    }
    horizontalScrollBar()->setRange(0, width);
    verticalScrollBar()->setRange(0, height);
    // A page click moves by what the window shows, as a user expects.
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void THalvexWindow::CopyToClipboard() {
    if (!HasPicture()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;  // no clipboard: nothing copied, nothing said
    // Full colour, so that every receiver sees the palette's colours.
    clipboard->setImage(picture_.convertToFormat(QImage::Format_RGB32));
}

void THalvexWindow::paintEvent(QPaintEvent*) {
    // May redisplay, which hands this window a new picture.
    const MainWindowPaint paint = PrepareMainWindowPaint();
    painting_ = true;
    if (paint.newBackground) backgroundBrush_ = QBrush(ToQColor(*paint.newBackground));
    {
        QPainter painter(viewport());
        if (HasPicture()) PaintPicture(painter);
        else painter.fillRect(viewport()->rect(), backgroundBrush_);

        if (paint.arrowPointer && viewport()->cursor().shape() != Qt::ArrowCursor)
            viewport()->setCursor(Qt::ArrowCursor);
        if (paint.guideStarCross) PaintGuideStarCross(painter, QPoint(paint.crossX, paint.crossY));
    }
    painting_ = false;
}

void THalvexWindow::PaintPicture(QPainter& painter) {
    const QRect client = viewport()->rect();
    if (display.fitToWindow) {
        // Nearest-pixel stretch: no smoothing of the astronomical data.
        painter.drawImage(client, picture_);
        return;
    }
    painter.save();
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scrolled);
    const QSize shown = ZoomedSize();
    if (viewZoom.factor == 1.0) {
        painter.drawImage(QPoint(0, 0), picture_);
    } else {
        // Whole factors repeat each pixel (no smoothing); half size averages.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, viewZoom.factor < 1.0);
        painter.drawImage(QRect(QPoint(0, 0), shown), picture_);
    }
    const QRect visible = client.translated(scrolled);
    const int right = visible.right() + 1;
    const int bottom = visible.bottom() + 1;
    if (right > shown.width()) painter.fillRect(QRect(QPoint(shown.width(), 0), QPoint(right, bottom)), backgroundBrush_);
    if (bottom > shown.height())
        painter.fillRect(QRect(QPoint(0, shown.height()), QPoint(std::min(right, shown.width()), bottom)),
                         backgroundBrush_);
    painter.restore();
}

void THalvexWindow::PaintGuideStarCross(QPainter& painter, QPoint star) {
    painter.save();
    const QPoint centre = WindowPointOf(star);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 255, 0), 0));
    const int x = centre.x();
    const int y = centre.y();
    // Each arm stops one pixel short of its end point.
    const int last = GUIDE_CROSS_HALF_LENGTH - 1;
    painter.drawLine(x, y - GUIDE_CROSS_HALF_LENGTH, x, y + last);
    painter.drawLine(x - GUIDE_CROSS_HALF_LENGTH, y, x + last, y);
    painter.restore();
}

void THalvexWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (window()->isMinimized()) return;
    AdjustScroller();
}

void THalvexWindow::scrollContentsBy(int, int) { viewport()->update(); }

// The picture pixel under a window position: at 1:1 the client pixel plus
// the scroll position, zoomed or fitted scaled back to the picture.
QPoint THalvexWindow::ImagePoint(const QMouseEvent& event) const {
    const QPoint point = event.position().toPoint();
    if (display.fitToWindow) {
        if (!HasPicture()) return point;
        return QPoint(FittedPicturePixelAt(point.x(), viewport()->width(), DibWidth()),
                      FittedPicturePixelAt(point.y(), viewport()->height(), DibHeight()));
    }
    return QPoint(PicturePixelAt(point.x(), horizontalScrollBar()->value(), viewZoom.factor),
                  PicturePixelAt(point.y(), verticalScrollBar()->value(), viewZoom.factor));
}

// Where the centre of a picture pixel is drawn in the window.
QPoint THalvexWindow::WindowPointOf(QPoint picturePixel) const {
    if (display.fitToWindow) {
        if (!HasPicture()) return picturePixel;
        return QPoint(FittedWindowPosOfPixel(picturePixel.x(), viewport()->width(), DibWidth()),
                      FittedWindowPosOfPixel(picturePixel.y(), viewport()->height(), DibHeight()));
    }
    return QPoint(WindowPosOfPixel(picturePixel.x(), horizontalScrollBar()->value(), viewZoom.factor),
                  WindowPosOfPixel(picturePixel.y(), verticalScrollBar()->value(), viewZoom.factor));
}

// The wheel with Ctrl zooms; without it, it scrolls.
void THalvexWindow::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y();
    if (steps != 0) static_cast<void>(DispatchCommand(steps > 0 ? CM_ZOOM_IN : CM_ZOOM_OUT));
    event->accept();
}

void THalvexWindow::mouseReleaseEvent(QMouseEvent* event) {
    // A button pressed on the picture and let go elsewhere is not a click
    // here: the release belongs to wherever the pointer now is.
    if (!viewport()->rect().contains(event->position().toPoint())) return;
    const QPoint point = ImagePoint(*event);
    if (event->button() == Qt::LeftButton) LeftButtonUp(point.x(), point.y());
    else if (event->button() == Qt::RightButton) RightButtonUp(point.x(), point.y());
    else QAbstractScrollArea::mouseReleaseEvent(event);
}

void THalvexWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = ImagePoint(*event);
    PointerMove(point.x(), point.y());
}

}  // namespace orvex

#pragma once
// THalvexWindow: the client of the main frame. It shows the display bitmap
// (the picture the display pipeline last wrote and loaded), at the zoom of
// imaging/ViewZoom.h with scroll bars or stretched to the window, the
// background colour around it, and the picked guide star's cross on top.
// Clicks and pointer moves go on in picture pixels at any zoom.

#include <QAbstractScrollArea>
#include <QBrush>
#include <QImage>

#include "app/qt/QtUi.h"

namespace orvex {

constexpr int INITIAL_SCROLL_RANGE = 200;
constexpr int GUIDE_CROSS_HALF_LENGTH = 20;

class THalvexWindow final : public QAbstractScrollArea, public QtMainView {
    Q_OBJECT
public:
    explicit THalvexWindow(QWidget* parent = nullptr);

    bool HasPicture() const { return !picture_.isNull(); }
    const QImage& Picture() const { return picture_; }
    int DibWidth() const { return picture_.width(); }
    int DibHeight() const { return picture_.height(); }
    QColor BackgroundColour() const { return backgroundBrush_.color(); }

    // Copy (25000): the picture onto the clipboard; nothing without one.
    void CopyToClipboard();

    // QtMainView.
    QWidget* CursorWidget() override { return viewport(); }
    void RepaintNow() override;
    void SetFrameCaption(const QString& caption) override;
    void SetPicture(const QImage& picture) override;
    void AdjustScroller() override;
    QPoint ScreenDistance(int dx, int dy) const override;

    // The picture's size on the screen at the zoom (not fitted).
    QSize ZoomedSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PaintPicture(class QPainter& painter);
    void PaintGuideStarCross(class QPainter& painter, QPoint centre);
    QPoint ImagePoint(const class QMouseEvent& event) const;
    QPoint WindowPointOf(QPoint picturePixel) const;

    QImage picture_;  // the dib; null until the first redisplay
    QBrush backgroundBrush_;
    bool painting_ = false;
};

}  // namespace orvex

/*
 * Paints the pane black, then the last bitmap read, then the optional cross clipped to the
 * contents; LoadPicture and SetCross only store their value and ask for a repaint.
 */
#include "autoguiding/qt/GuideFrameView.h"

#include <QPainter>
#include <memory>

#include "imaging/Redisplay.h"
#include "imaging/qt/QtColour.h"
#include "imaging/qt/QtDisplayBitmap.h"
#include "platform/Paths.h"

namespace orvex {
namespace {

// Green stands out on the grey and on the false-colour palettes alike.
constexpr Rgb CROSS_COLOUR{0, 255, 0};

}  // namespace

GuideFrameView::GuideFrameView(int width, int height, int frameStyle, QWidget* parent) : QFrame(parent) {
    setFrameStyle(frameStyle);
    // The frame lines lie on both sides; for example a 1-pixel frame around a 320-wide picture
    // makes the widget 322 wide.
    const int frame = frameWidth() * 2;
    setFixedSize(width + frame, height + frame);
}

void GuideFrameView::LoadPicture(const char* programPath) {
    auto bitmap = std::make_unique<DisplayBitmap>();
    // A failed read returns before picture_ is touched, so the earlier picture stays.
    if (!ReadDisplayBitmap(MapPath(programPath), *bitmap)) return;
    picture_ = ToSmallViewImage(*bitmap);
    update();
}

void GuideFrameView::SetCross(const std::optional<GuideCross>& cross) {
    // An unchanged cross skips the repaint that each Refresh would otherwise cause.
    if (cross_ == cross) return;
    cross_ = cross;
    update();
}

void GuideFrameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect pane = contentsRect();
    painter.fillRect(pane, Qt::black);
    if (!picture_.isNull()) painter.drawImage(pane.topLeft(), picture_);
    if (cross_) {
        // Clipping keeps a cross near the edge from drawing over the frame lines.
        painter.setClipRect(pane);
        painter.setPen(QPen(ToQColor(CROSS_COLOUR), 0));  // cosmetic: exactly one pixel wide
        const QPoint c = cross_->centre + pane.topLeft();
        painter.drawLine(c.x() - cross_->left, c.y(), c.x() + cross_->right, c.y());
        painter.drawLine(c.x(), c.y() - cross_->up, c.x(), c.y() + cross_->down);
    }
    painter.end();
    // The base paint comes last so the frame lines are drawn over the black fill.
    QFrame::paintEvent(event);
}

}  // namespace orvex

#pragma once
// The guiding graph itself: the RA and Dec errors of the newest frames as
// lines about zero (pixels, left scale), and each frame's correction pulses
// as bars (milliseconds, right scale; up for west and north, down for east
// and south). Lost frames are gaps.

#include <QWidget>

class QPainter;

namespace orvex {

class GuidingGraphPlot final : public QWidget {
    Q_OBJECT
public:
    explicit GuidingGraphPlot(QWidget* parent = nullptr);

    // Draws the newest `frames` frames of guidingRecord into `area`.
    static void Render(QPainter& p, const QRectF& area, int frames);

    QSize sizeHint() const override { return {560, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvex

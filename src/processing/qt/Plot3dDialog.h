#pragma once
// T3DDialog, "3-D Intensity Plot": the modeless 3-D plot window. On its first
// paint it draws the plot of mainImage into its own 644 x 384 picture, trace
// by trace, showing the picture after each trace so the plot builds up in
// view; later paints only show the picture, so it keeps the image as it was
// then. "Finished" (2), the close box and Esc release the picture and close
// it through FinishPlot3d.

#include <QDialog>
#include <QImage>

namespace orvex {

class T3DDialog final : public QDialog {
    Q_OBJECT
public:
    explicit T3DDialog(QWidget* owner);

    void reject() override;

    // The picture as drawn so far (null before the first paint and after
    // Finished).
    const QImage& Picture() const { return picture_; }
    // True once every trace is in the picture.
    bool PlotComplete() const { return complete_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawTraces();

    QImage picture_;
    bool needsDrawing_ = true;
    bool complete_ = false;
};

}  // namespace orvex

#pragma once
// The focus mode's small plot of HFR against frame number, in the camera
// dialog: the user turns the focuser and watches the line fall to its
// lowest point, best focus, which is marked.

#include <QWidget>

#include "sequencer/FocusMetric.h"

namespace orvex {

class HfrPlot final : public QWidget {
    Q_OBJECT
public:
    explicit HfrPlot(QWidget* parent = nullptr);

    void Show(const FocusHfrSeries& series);
    const FocusHfrSeries& Series() const { return series_; }

    QSize sizeHint() const override { return {180, 70}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusHfrSeries series_;
};

}  // namespace orvex

/*
 * Turns a QScrollBar into a pair of arrow buttons: the thumb is recentred after every action, and
 * arrow steps and releases are reported as signals.
 */
#include "guiding/qt/ArrowScrollBar.h"

#include <QKeyEvent>

#include "base/qt/QtControlIds.h"

namespace orvex {

ArrowScrollBar::ArrowScrollBar(Qt::Orientation orientation, int id, QWidget* parent) : QScrollBar(orientation, parent) {
    setObjectName(IdName(id));
    // The lambda below returns the thumb to 0 after each step, so neither arrow ever reaches an
    // end of this range and stops stepping.
    setRange(-100, 100);
    setValue(0);
    setPageStep(1);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == SliderSingleStepSub) emit arrowPressed(-1);
        if (action == SliderSingleStepAdd) emit arrowPressed(1);
        // Page steps from trough clicks match neither arrow action and emit nothing, but they are
        // recentred as well.
        setSliderPosition(0);
    });
    if (orientation == Qt::Horizontal) setMinimumWidth(72);
    else setMinimumHeight(72);
}

void ArrowScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    emit scrollEnded();
}

void ArrowScrollBar::keyReleaseEvent(QKeyEvent* event) {
    QScrollBar::keyReleaseEvent(event);
    // Key auto-repeat sends release events between repeats; skipping those keeps a held arrow key
    // from ending the move.
    if (!event->isAutoRepeat()) emit scrollEnded();
}

}  // namespace orvex

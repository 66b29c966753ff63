#pragma once
// A scroll bar used as a pair of arrow buttons, as the telescope windows
// move the telescope: pressing an arrow (or its arrow key) starts a move,
// letting go ends it. The thumb stays in the middle, so both arrows always
// work; clicks on the trough do nothing.

#include <QScrollBar>

namespace orvex {

class ArrowScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    ArrowScrollBar(Qt::Orientation orientation, int id, QWidget* parent);

signals:
    // -1 for the left or upper arrow, +1 for the right or lower one; sent
    // again while the arrow is held (the move's guard ignores repeats).
    void arrowPressed(int step);
    // The arrow was let go.
    void scrollEnded();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace orvex

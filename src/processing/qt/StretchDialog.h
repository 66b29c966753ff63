#pragma once
// TStretchDialog, "Normal Stretch": black (B) and white (W) levels in units
// of 256 counts, set only with their scroll bars, over a preview of the
// high-byte histogram and a strip marking both levels. B stays below W at
// every step.

#include <QDialog>

class QLineEdit;
class QScrollBar;

namespace orvex {

constexpr int NORMAL_BLACK_MAX = 255;
constexpr int NORMAL_WHITE_MIN = 1;
constexpr int NORMAL_WHITE_MAX = 300;

class TStretchDialog final : public QDialog {
    Q_OBJECT
public:
    // Opens with B = 0 and W = 255.
    explicit TStretchDialog(QWidget* owner);

    int Black() const { return black_; }
    int White() const { return white_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BlackScroll(int action);
    void WhiteScroll(int action);
    void ShowLevels();

    int black_ = 0;
    int white_ = 255;
    QLineEdit* blackShown_;
    QLineEdit* whiteShown_;
    QScrollBar* blackBar_;
    QScrollBar* whiteBar_;
};

// Command 1: the dialog, then on OK a repaint and the stretch.
void CmdNormalStretch(QWidget* owner);

}  // namespace orvex

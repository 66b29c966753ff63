#pragma once
// TMaxDialog, "Stretch Display": sets the power of the display-only stretch
// (2..50) with a scroll bar and switches the stretch on and off. Modeless;
// each Max Palette Stretch command opens another one. Every change
// redisplays the image through the main window's command 1907.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QScrollBar;

namespace orvex {

constexpr int STRETCH_POWER_MIN = 2;
constexpr int STRETCH_POWER_MAX = 50;

class TMaxDialog final : public QDialog {
    Q_OBJECT
public:
    using CommandSender = std::function<void(int)>;

    // `sendToMainWindow` delivers a command to the main window.
    TMaxDialog(QWidget* parent, CommandSender sendToMainWindow);

    // Shows the power and the stretch state, then has the main window
    // redisplay the image.
    void Refresh();

public slots:
    void reject() override;  // Esc

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ScrollAction(int action);
    void ActivateClicked();

    CommandSender send_;
    QScrollBar* powerBar_;
    QLineEdit* powerEdit_;
    QCheckBox* activate_;
};

}  // namespace orvex

#pragma once
// TNonLiniarDialog, "Non-Linear Stretch": the power P of the curve, 2..50
// with the arrows or 1..50 typed into the edit. OK with anything else puts
// 25 back and keeps the dialog open.

#include <QDialog>

class QLineEdit;
class QScrollBar;

namespace orvex {

constexpr int NON_LINEAR_DEFAULT_POWER = 25;
constexpr int NON_LINEAR_MAX_POWER = 50;

class TNonLiniarDialog final : public QDialog {
    Q_OBJECT
public:
    // Opens with P = 25.
    explicit TNonLiniarDialog(QWidget* owner);

    int Power() const { return power_; }

private:
    void Arrow(int action);
    void Ok();

    int power_ = NON_LINEAR_DEFAULT_POWER;
    QLineEdit* shown_;
    QScrollBar* arrows_;
};

// Command 117: the dialog, then on OK a repaint and the stretch.
void CmdNonLinearStretch(QWidget* owner);

}  // namespace orvex

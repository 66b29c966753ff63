#pragma once
// TPowerDialog, "Power Law Stretch": the gamma 0.1..3.0, stepped by 0.1 with
// the arrows of its scroll bar. The stepped value itself (not a value read
// back from the edit) is the curve's gamma.

#include <QDialog>

class QLineEdit;
class QScrollBar;

namespace orvex {

class TPowerDialog final : public QDialog {
    Q_OBJECT
public:
    // Opens with gamma 1.0.
    explicit TPowerDialog(QWidget* owner);

    double Gamma() const { return gamma_; }

private:
    void Scroll(int action);
    void ShowThumb();

    double gamma_ = 1.0;
    QLineEdit* shown_;
    QScrollBar* bar_;
};

// Command 2: the dialog, then on OK a repaint and the stretch.
void CmdPowerLawStretch(QWidget* owner);

}  // namespace orvex

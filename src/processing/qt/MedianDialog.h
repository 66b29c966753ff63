#pragma once
// TMedianDialog, "Median Filter": the radius (1..3) and the power (0.1..1.0
// in tenths) of the median filter, each stepped by a pair of arrows and
// shown in an edit that only displays it. Works on filterParameters. Modal.

#include <QDialog>

class QLineEdit;

namespace orvex {

class TMedianDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TMedianDialog(QWidget* owner);

private:
    void ShowRadius();
    void ShowPower();

    QLineEdit* radiusEdit_;
    QLineEdit* powerEdit_;
};

}  // namespace orvex

#pragma once
// TUnsharpDialog, "Unsharp Mask Filter": the radius (1..7) and the power
// (1..7) of the unsharp mask, each stepped by a pair of arrows and shown in
// an edit that only displays it. Works on filterParameters. Modal.

#include <QDialog>

class QLineEdit;

namespace orvex {

class TUnsharpDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TUnsharpDialog(QWidget* owner);

private:
    void ShowValues();

    QLineEdit* radiusEdit_;
    QLineEdit* powerEdit_;
};

}  // namespace orvex

#pragma once
// TLabelDialog, "Label Current Image": the text of the label (at most 30
// characters) and the two date options. Modal. The check boxes follow the
// rules of LabelCommand.h; OK stores the text in labelState.labelText.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace orvex {

class TLabelDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TLabelDialog(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowOptions();  // the check boxes from labelState
    void OkClicked();

    QLineEdit* text_;
    QCheckBox* autoDate_;
    QCheckBox* useFitsDate_;
};

}  // namespace orvex

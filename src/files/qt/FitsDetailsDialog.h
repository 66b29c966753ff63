#pragma once
// TFITSDialog, "FITS DETAILS": edits the FITS header texts and numbers of the
// settings record and fitsFields. "Continue" reads every control back and
// closes with OK; "Abort" closes and reads nothing back. The two check boxes
// change their flags at once, so Abort keeps what they were set to.

#include <QDialog>
#include <cstddef>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;

namespace orvex {

class TFITSDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TFITSDialog(QWidget* owner);

    // The time difference the dialog is working with (-11..11).
    int WorkingTimeDifference() const { return timeDifference_; }

private:
    QLineEdit* AddEdit(int id, std::size_t maxChars);
    void ScrollAction(int action);
    void ShowTimeDifference();
    void RefreshChecks();
    void Continue();

    int timeDifference_ = 0;
    QScrollBar* timeBar_;
    QLineEdit* timeShown_;
    QCheckBox* eightBit_;
    QCheckBox* unsignedFormat_;
    QPlainTextEdit* history_;
    QPlainTextEdit* comments_;
};

// Shows the dialog modally; true for "Continue".
bool RunFitsDetailsDialog(QWidget* owner);

}  // namespace orvex

#pragma once
// THistDialog, "Histogram of Current Image": the modeless histogram window.
// It paints highByteHistogram afresh on every paint. "Close" (101), the
// title bar's close box and Esc all close it through CloseHistogram.

#include <QDialog>

namespace orvex {

class THistDialog final : public QDialog {
    Q_OBJECT
public:
    explicit THistDialog(QWidget* owner);

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvex

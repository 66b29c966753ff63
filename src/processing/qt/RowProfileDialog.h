#pragma once
// TRowDialog, "INTENSITY PROFILE OF ONE OR MORE ROWS": the modeless row
// profile window. Edit 101 shows the row, edit 103 the rows to average, the
// arrows of bar 102 change the rows to average. The profile of mainImage is
// drawn afresh on every paint; while the rows would reach outside the image
// the last profile drawn stays. "Finished" (2), the close box and Esc close
// it through FinishRowPlot.

#include <QDialog>
#include <optional>

#include "processing/RowProfile.h"

class QLineEdit;

namespace orvex {

class TRowDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TRowDialog(QWidget* owner);

    void reject() override;
    // Shows the current row and rows to average and repaints the profile.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* rowShown_;
    QLineEdit* rowsToAverageShown_;
    std::optional<RowProfilePlot> shownProfile_;
};

}  // namespace orvex

#pragma once
// TMergeDialog, "MERGE IMAGES": the modeless merge window. It shows the
// merge state (which image is being marked, the two points, the Average and
// Centre on Star boxes) and sends its buttons to the merge logic
// (processing/Merge.h); it keeps no state of its own.

#include <QDialog>

#include "base/qt/QtModelessWindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orvex {

class TMergeDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TMergeDialog(QWidget* owner);

    // Shows the merge state in the controls.
    void Refresh();

    // Cancel, Escape and the close box all cancel the merge.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRadioButton* originalImage_;
    QRadioButton* mergeImage_;
    QLineEdit* baseX_;
    QLineEdit* baseY_;
    QLineEdit* mergeX_;
    QLineEdit* mergeY_;
    QCheckBox* average_;
    QCheckBox* centreOnStar_;
};

// The merge window as the logic sees it.
using MergeDialogWindow = QtModelessWindow<TMergeDialog>;

}  // namespace orvex

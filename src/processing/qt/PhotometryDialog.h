#pragma once
// TPHDialog, "PHOTOMETRY": the modeless window of photometry. It shows the
// photometry state (positions, mean values per pixel, magnitude difference,
// the value under the pointer, the chosen mask and pick) and hands its
// buttons to the photometry logic. Escape and the close box act as Finished.

#include <QDialog>
#include <QHash>

#include "base/qt/QtModelessWindow.h"

class QAbstractButton;
class QLineEdit;

namespace orvex {

class TPHDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TPHDialog(QWidget* owner);

    // Shows the photometry state again.
    void Refresh();

protected:
    void reject() override;

private:
    QHash<int, QLineEdit*> edits_;
    QHash<int, QAbstractButton*> radioButtons_;  // pick 101..103, mask 114..119
};

// The window the photometry logic drives.
using PhotometryDialogWindow = QtModelessWindow<TPHDialog>;

}  // namespace orvex

#pragma once
// TInfoDialog, "Guiding Info": the modeless window of main-camera guiding and
// self-guiding. It shows the star's place in the guiding frame, the last
// error, and the guiding frame (the focus bitmap file) with a cross where
// guiding holds the star; its caption is the guiding status. It keeps no
// state of its own.

#include <QDialog>

#include "base/qt/QtModelessWindow.h"

class QLabel;
class QLineEdit;

namespace orvex {

class GuideFrameView;

constexpr int ID_INFO_X = 101;
constexpr int ID_INFO_Y = 102;
constexpr int ID_INFO_DX = 103;
constexpr int ID_INFO_DY = 104;

class TInfoDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDialog(QWidget* owner);

    // Shows the guiding state and the latest guiding frame.
    void Refresh();

    GuideFrameView* FrameView() const { return frame_; }

private:
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* dx_;
    QLineEdit* dy_;
    QLabel* saturated_;
    GuideFrameView* frame_;
};

using GuidingInfoDialogWindow = QtModelessWindow<TInfoDialog>;

}  // namespace orvex

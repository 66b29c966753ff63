#pragma once
// TGInfoDialog, "AutoGuider Camera Guiding": the modeless window of
// guide-camera guiding. It shows the guide star's place and the last error,
// the last slew times, the guide frame (the guider bitmap file, drawn from
// client position (10, 45) as in the guide camera dialog, with the cross on
// the selected star) and "Stop Guiding"; its caption is the guiding status.
// It keeps no state of its own.

#include <QDialog>

#include "base/qt/QtModelessWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

class GuideFrameView;

constexpr int ID_GUIDING_X = 918;
constexpr int ID_GUIDING_Y = 919;
constexpr int ID_GUIDING_DX = 920;
constexpr int ID_GUIDING_DY = 921;
constexpr int ID_GUIDING_SLEW_X = 922;
constexpr int ID_GUIDING_SLEW_Y = 923;
constexpr int ID_GUIDING_STOP = 924;

// Where the guide frame's top-left pixel lies in the client area.
constexpr int GUIDE_FRAME_LEFT = 10;
constexpr int GUIDE_FRAME_TOP = 45;

class TGInfoDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TGInfoDialog(QWidget* owner);

    // Shows the guiding state and the latest guide frame.
    void Refresh();

    GuideFrameView* FrameView() const { return frame_; }

    // Escape and the close box stop guiding while it runs (the guiding loop
    // then closes the window), and otherwise just hide the window.
    void reject() override;

private:
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* dx_;
    QLineEdit* dy_;
    QLineEdit* slewX_;
    QLineEdit* slewY_;
    QLabel* saturated_;
    QPushButton* stop_;
    GuideFrameView* frame_;
};

using GuideCameraGuidingDialogWindow = QtModelessWindow<TGInfoDialog>;

}  // namespace orvex

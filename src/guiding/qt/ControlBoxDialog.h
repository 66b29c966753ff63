#pragma once
// TCBDialog, "Move Telescope": the control-box window. Its two arrow bars
// hold a guide-output line while an arrow is pressed. Modeless; Escape and
// the close box act as Finished.

#include <QDialog>

#include "base/qt/QtModelessWindow.h"

namespace orvex {

class TCBDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TCBDialog(QWidget* owner);

protected:
    void reject() override;
};

using ControlBoxWindow = QtModelessWindow<TCBDialog>;

}  // namespace orvex

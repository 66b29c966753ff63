#pragma once
// The Qt side of a ModelessWindow: the dialog is created when the logic
// opens the window, placed beside its owner, shown again on every refresh
// (its Refresh(), or a repaint for dialogs that draw straight from the
// state) and deleted when the logic closes it.

#include <QPointer>
#include <QWidget>

#include "base/ModelessWindow.h"
#include "base/qt/QtWindowPlacement.h"

namespace orvex {

template <class DialogType>
class QtModelessWindow final : public ModelessWindow {
public:
    // The window the dialog stays in front of; without one, the main frame.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void Open() override {
        if (!dialog_) {
            dialog_ = new DialogType(owner_ ? owner_.data() : ToolWindowOwner());
            PlaceBesideOwner(dialog_);
        }
        Refresh();
        dialog_->show();
        dialog_->raise();
    }
    void Refresh() override {
        if (!dialog_) return;
        if constexpr (requires(DialogType& d) { d.Refresh(); }) dialog_->Refresh();
        else dialog_->update();
    }
    void Close() override {
        if (!dialog_) return;
        dialog_->hide();
        dialog_->deleteLater();  // Close may run inside one of the dialog's own handlers
        dialog_.clear();
    }

    // The open dialog, or nullptr (tests look at it).
    DialogType* Dialog() const { return dialog_.data(); }

private:
    QPointer<QWidget> owner_;
    QPointer<DialogType> dialog_;
};

}  // namespace orvex

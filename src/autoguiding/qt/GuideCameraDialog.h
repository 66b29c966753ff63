#pragma once
// TGSXDialog, "Auto Guider Camera Control": the guide camera's workplace.
// Takes guide-camera frames until Stop and draws each at client position
// (10, 45), picks the guide star with a click, takes and applies a dark
// frame, moves the telescope with its arrows, trains, shows and edits the
// guiding values, and hands over to guiding or to the main camera. Modal;
// the rules are in GuideCameraDialogRules.h.

#include <QDialog>
#include <QHash>
#include <QImage>

#include "base/ModelessWindow.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace orvex {

class GuideCameraPicture;

class TGSXDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TGSXDialog(QWidget* owner);
    ~TGSXDialog() override;

    // Sets every control from the state and redraws the frame.
    void Refresh();

protected:
    void done(int result) override;

private:
    QWidget* BuildReadouts();
    QWidget* BuildExposure();
    QWidget* BuildDarkFrame();
    QWidget* BuildTelescope();
    QWidget* BuildGuidingValues();
    QWidget* BuildClosingButtons();
    QPushButton* AddButton(QWidget* parent, int id, const QString& text, void (*action)());
    QCheckBox* AddCheck(QWidget* parent, int id, const QString& text, void (*action)());
    QLineEdit* AddShowOnly(QWidget* parent, int id, int width);
    void Start();

    // What the logic redraws while the dialog is up (training's steps).
    class RedrawHook final : public ModelessWindow {
    public:
        explicit RedrawHook(TGSXDialog* dialog) : dialog_(dialog) {}
        void Open() override {}
        void Refresh() override {
            dialog_->Refresh();
            dialog_->repaint();
        }
        void Close() override {}

    private:
        TGSXDialog* dialog_;
    };

    RedrawHook redrawHook_{this};
    GuideCameraPicture* frame_ = nullptr;
    QHash<int, QLineEdit*> edits_;
    QHash<int, QAbstractButton*> buttons_;
    QScrollBar* stretch_ = nullptr;
    QLabel* stretchText_ = nullptr;
};

// Runs the dialog over `owner` (DialogId::GuideCamera).
int RunGuideCameraDialog(QWidget* owner);

}  // namespace orvex

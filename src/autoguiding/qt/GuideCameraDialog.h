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

    // Escape and the close box: while a training runs they stop it (at its
    // next step) and the dialog closes once it has; otherwise they close.
    void reject() override;

protected:
    void done(int result) override;
    // While a training runs a key stops it (the training's pump sees the
    // press); the dialog itself does nothing with it.
    void keyPressEvent(QKeyEvent* event) override;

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
    void Train();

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
    QLabel* trainingExposure_ = nullptr;
    // The groups of controls, greyed while a training runs: a click there
    // stops the training and starts nothing else.
    QList<QWidget*> controlGroups_;
    bool closeAfterTraining_ = false;
};

// Runs the dialog over `owner` (DialogId::GuideCamera).
int RunGuideCameraDialog(QWidget* owner);

}  // namespace orvex

#pragma once
// TSXDialog, "ORVEX_K7  -  Camera Control Interface" (dialog resource 7):
// the modal dialog the camera command shows before any exposure. It sets up
// every exposure option, runs the focus mode inside itself, steps the
// filter wheel, and closes with "Take Photo" or "AutoGuide" (result 1) or
// with "Cancel", "Goto Guider" and closing (result 2).
//
// The window holds the layout and binds each control to its id; what a
// control does and what every control shows are the rules of
// sequencer/CameraDialogRules.h. It keeps no state of its own but the focus
// picture it draws.
//
// TMESSDialog, "ORVEX_K7 Focus Pause": the focus mode's question between
// frames; OK takes the next frame, Stop ends the focus mode.

#include <QDialog>
#include <QImage>
#include <map>

#include "platform/ModalRequest.h"
#include "sequencer/CameraDialogRules.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace orvex {

class FocusWindowView;
class HfrPlot;

class TSXDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TSXDialog(QWidget* owner);
    ~TSXDialog() override;

    // RefreshCameraDialog: every control from the globals, and the focus
    // bitmap loaded again once it has been written. Runs when the dialog is
    // shown, after every handler but the closing buttons, Help, Start and
    // Stop, and whenever the focus mode asks (RefreshCameraDialog in
    // CameraDialogRules.h) — not on every paint, which would wipe out what
    // is being typed into the exposure value.
    void Refresh();

    // The focus picture as last loaded (null before the focus bitmap was
    // first written), and whether the focus mode runs now.
    const QImage& FocusPicture() const { return focusPicture_; }
    bool FocusModeRunning() const { return focusModeRunning_; }

    // Closing the dialog in any way ends a running focus mode too.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* BuildMultipleExposures();
    QGroupBox* BuildExposureRange();
    QGroupBox* BuildSelfGuiding();
    QGroupBox* BuildFocusWindow();
    QGroupBox* BuildStretch();
    QGroupBox* BuildFocusMode();
    QGroupBox* BuildMiscellaneous();
    QGroupBox* BuildStatus(const char* title, int id);
    QGroupBox* BuildFilterWheel();
    QLayout* BuildButtons();
    QPushButton* BuildHelpButton();

    QCheckBox* AddCheck(int id, const QString& text);
    QLineEdit* AddEdit(int id, int shownChars);
    QPushButton* AddButton(int id, const char* text);
    QScrollBar* AddArrowBar(int id, void (*scroll)(BarAction));

    // A handler followed by the refresh.
    void Changed(void (*handler)());
    // Closes as a closing button asks.
    void CloseAs(CameraDialogEnd end);
    void StretchAction(int action);
    void StartFocusMode();

    std::map<int, QLineEdit*> edits_;  // by control id
    std::map<int, QCheckBox*> checks_;
    std::map<int, QScrollBar*> bars_;
    QButtonGroup* units_ = nullptr;
    FocusWindowView* focusView_ = nullptr;
    QLineEdit* focusHfr_ = nullptr;
    QLineEdit* focusFwhm_ = nullptr;
    HfrPlot* hfrPlot_ = nullptr;
    QImage focusPicture_;
    bool focusModeRunning_ = false;
    // The exposure value the edit was last set to: a value the user has
    // typed since stays until the state itself changes (an arrow, a unit),
    // so ticking a box before "Take Photo" does not undo the typing.
    int shownExposureValue_ = -1;
};

// Shows the camera dialog modally over `owner` (centred over it): Ok for
// "Take Photo" and "AutoGuide", Cancel for every other way out.
DialogResult RunCameraDialog(QWidget* owner);

class TMESSDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TMESSDialog(QWidget* owner);
};

// Shows the focus pause dialog modally: Ok for OK, Cancel for Stop and
// closing.
DialogResult RunFocusPauseDialog(QWidget* owner);

}  // namespace orvex

#pragma once
// TINIDialog, "Set Program Defaults": shows and edits most of the settings
// record. Every control changes the record in memory at once; the dialog
// keeps no copy, so "Cancel" undoes nothing. Only the command that opens it
// writes the file, after "Save Changes".
//
// The window holds the layout and binds each control to its id; what a
// click does, which numbers and names are taken and which button the
// record checks are the rules of settings/Defaults*.h. The controls show the
// record when the dialog is shown and after every click (not on every
// paint, which would wipe out what is being typed).

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "settings/DefaultsChoices.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex {

class TINIDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TINIDialog(QWidget* owner);

    // Sets every control from the settings record: checks from flags, radio
    // groups from their values, numbers, texts as stored. Shows the port the
    // filter wheel is on, the one the telescope does not use ("on Com1" /
    // "on Com2"), while "Filter Wheel" is checked.
    void RefreshDefaultsDialog();

    // Takes the twelve number edits over into the record (ReadDefaultsNumbers).
    void ReadDialogNumbers();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* BuildMaskRadius();
    QGroupBox* BuildTelescopeGuiding();
    QGroupBox* BuildComPort();
    QGroupBox* BuildDriveDirection();
    QGroupBox* BuildWindowBackground();
    QGroupBox* BuildRates();
    QGroupBox* BuildTrainingTimes();
    QGroupBox* BuildSwitches();
    QGroupBox* BuildSmallGroup(const char* title, QWidget* control);
    QGroupBox* BuildAutoSaveTiming();
    QGroupBox* BuildAutoSaveDirectory();
    QGroupBox* BuildFilterNames();

    QCheckBox* AddCheck(int id, const char* text);
    QButtonGroup* AddRadioGroup(DefaultsRadioGroup group);
    QRadioButton* AddRadio(QButtonGroup* group, int id, const char* text);
    QLineEdit* AddEdit(int id, int maxChars, int shownChars, bool number);
    QPushButton* AddButton(int id, const char* text);

    // Every click: its change to the record, then the record shown again.
    void Click(int id);
    // The text of edit `id` as the record keeps it.
    std::string Typed(int id) const;

    std::map<int, QLineEdit*> edits_;  // by control id
    std::map<int, QCheckBox*> checks_;
    std::map<DefaultsRadioGroup, QButtonGroup*> radioGroups_;
    QLabel* filterWheelPort_ = nullptr;
};

// Shows the dialog modally over `owner`; true when it ended with
// "Save Changes".
bool RunDefaultsDialog(QWidget* owner);

// Routes command 121 to RunProgramDefaultsCommand with the dialog shown
// over `owner`. `applyTelescopeButtonRule` is the main frame's rule: the
// telescope button last on the tool bar with a drive, absent without.
void RegisterDefaultsCommand(QWidget* owner, std::function<void()> applyTelescopeButtonRule);

}  // namespace orvex

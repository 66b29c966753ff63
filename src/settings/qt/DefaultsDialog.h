#pragma once
// TINIDialog, "Set Program Defaults": shows and edits most of the settings
// record. Every control changes the record in memory at once; the dialog
// keeps no copy, so "Cancel" undoes nothing. Only the command that opens it
// writes the file, after "Save Changes".
//
// The twelve number edits are taken over by ReadDialogNumbers, which most
// controls run before the dialog shows the record again; the controls that
// do not (the "8 Sec" and AutoGuider training times, "Filter Wheel",
// "Control Box long-delay", "Beep after Exposure ends", "Debug Mode", the
// AutoSave timing, "Ignore Camera VID/PID", "Save Changes" and "Cancel")
// leave the record's numbers as they were and show them again. The filter
// texts are taken over by "Set Filter Details" only, the directory name by
// "Set Directory" only. The controls show the record when the dialog is
// shown and after every handler (not on every paint, which would wipe out
// what is being typed).

#include <QDialog>
#include <functional>
#include <map>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex {

constexpr int FILTER_NAME_CHARS = 8;
constexpr int DEFAULT_FILTER_COUNT = 7;  // what a count outside 1..8 becomes
constexpr int HYSTERESIS_LIMIT = 20;

class TINIDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TINIDialog(QWidget* owner);

    // Sets every control from the settings record: checks from flags, radio
    // groups from their values, numbers, texts as stored. Also sets the
    // camera link's filterWheelPort to the port the telescope does not use
    // and shows it ("on Com1" / "on Com2") while "Filter Wheel" is checked.
    void RefreshDefaultsDialog();

    // Reads the twelve number edits into the record, then limits the four
    // hysteresis values to at most 20. A text that is not a whole number in
    // its field's range is refused with a message and the field keeps its
    // value: backlash must lie in 0..20 (main camera) or 0..30 (AutoGuider),
    // as the settings file checks when it is read; other numbers must fit
    // the file's 16-bit words.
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

    QCheckBox* AddCheck(int id, const char* text, bool* flag, bool readsNumbers);
    QButtonGroup* AddRadioGroup(const std::function<void(int id)>& chosen);
    QRadioButton* AddRadio(QButtonGroup* group, int id, const char* text);
    QLineEdit* AddEdit(int id, int maxChars, int shownChars, bool number);
    QPushButton* AddButton(int id, const char* text);

    // Every handler ends here: the numbers first where the control reads
    // them, then the record shown again.
    void Finish(bool readNumbers);
    void SetFilterDetails();
    void SetDirectory();

    struct CheckControl {
        QCheckBox* box;
        const bool* flag;
    };
    std::map<int, QLineEdit*> edits_;  // by control id
    std::vector<CheckControl> checks_;
    QButtonGroup* maskRadius_ = nullptr;
    QButtonGroup* telescopeGuiding_ = nullptr;
    QButtonGroup* mainTraining_ = nullptr;
    QButtonGroup* guiderTraining_ = nullptr;
    QButtonGroup* comPort_ = nullptr;
    QButtonGroup* background_ = nullptr;
    QButtonGroup* autoSaveTiming_ = nullptr;
    QCheckBox* swapNorthSouth_ = nullptr;
    QCheckBox* swapEastWest_ = nullptr;
    QLabel* filterWheelPort_ = nullptr;
};

// Shows the dialog modally over `owner`; true when it ended with
// "Save Changes".
bool RunDefaultsDialog(QWidget* owner);

// Set Program Defaults (121): re-reads the settings file (a failed read
// shows "Unable to load INI file, please delete and try again" and writes
// the file from memory), runs `runDialog`, writes the file when it returns
// true ("Unable to save INI file, please check disk space" on failure),
// then brings the tool bar's telescope button in line with the record and
// repaints the main window.
void RunProgramDefaultsCommand(const std::function<bool()>& runDialog,
                               const std::function<void()>& applyTelescopeButtonRule);

// Routes command 121 to RunProgramDefaultsCommand with the dialog shown
// over `owner`. `applyTelescopeButtonRule` is the main frame's rule: the
// telescope button last on the tool bar with a drive, absent without.
void RegisterDefaultsCommand(QWidget* owner, std::function<void()> applyTelescopeButtonRule);

}  // namespace orvex
